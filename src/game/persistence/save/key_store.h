#pragma once

#include <map>
#include <string>
#include <vector>

namespace quorrel::Ovix::Core {

/// The keys met so far in one pass of encoding or decoding. A key met again is stored as "$" and its index.
class KeyStore {
public:
    /// The form in which to store a key.
    std::string Add(const std::string& key);

    /// The key that a stored form stands for. An index outside the table is an `engine::Error`.
    std::string Get(const std::string& stored);

private:
    /// The key's index, and whether it is new.
    std::pair<size_t, bool> Register(const std::string& key);

    std::vector<std::string> _keys;
    std::map<std::string, size_t> _indexes;
};

}  // namespace quorrel::Ovix::Core
