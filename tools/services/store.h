#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace services {

/// The state of every service, in one SQLite file of the data folder. Values from outside are always bound as
/// parameters, never put into the statement's text. One statement or transaction runs at a time, from any thread.
/// A statement that fails throws `engine::Error` and changes nothing.
class Store {
public:
    using Row = std::vector<std::string>;

    explicit Store(const std::filesystem::path& file);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    /// Runs one statement and gives the rows it yields, each column as text (null as the empty text).
    std::vector<Row> Run(const std::string& statement, const std::vector<std::string>& parameters = {});
    /// Runs `work` as one transaction: what it runs lands whole, or not at all if it throws.
    void Transaction(const std::function<void()>& work);

private:
    std::vector<Row> RunLocked(const std::string& statement, const std::vector<std::string>& parameters);

    std::recursive_mutex _lock;
    sqlite3* _database = nullptr;
};

}  // namespace services
