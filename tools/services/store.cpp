/*
 * Opens the SQLite file and runs every statement on its one connection, under one lock. Run and
 * Transaction take that lock and pass the text to RunLocked, which prepares, binds, steps and
 * finalizes within the call. The lock is recursive, so the work inside Transaction may call Run on
 * the same thread, and its statements join the open transaction.
 */
#include "services/store.h"

#include <memory>

#include <sqlite3.h>

#include "engine/base/error.h"

namespace services {
namespace {

constexpr int BusyWaitMilliseconds = 5000;

}  // namespace

Store::Store(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite gives a handle even when opening fails, unless it had no memory for one; the
        // message must be copied before the close frees it.
        const std::string reason = _database ? sqlite3_errmsg(_database) : "out of memory";
        sqlite3_close(_database);
        throw engine::Error("Cannot open the store {}: {}", file.string(), reason);
    }
    sqlite3_busy_timeout(_database, BusyWaitMilliseconds);
    Run("PRAGMA journal_mode=WAL");
    Run("PRAGMA synchronous=FULL");
}

Store::~Store() {
    sqlite3_close(_database);
}

std::vector<Store::Row> Store::Run(const std::string& statement, const std::vector<std::string>& parameters) {
    const std::scoped_lock lock(_lock);
    return RunLocked(statement, parameters);
}

void Store::Transaction(const std::function<void()>& work) {
    const std::scoped_lock lock(_lock);
    // IMMEDIATE takes the write lock at the start, so no other connection can change what the work
    // reads before it writes.
    RunLocked("BEGIN IMMEDIATE", {});
    try {
        work();
    } catch (...) {
        RunLocked("ROLLBACK", {});
        throw;
    }
    RunLocked("COMMIT", {});
}

std::vector<Store::Row> Store::RunLocked(const std::string& statement, const std::vector<std::string>& parameters) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_database, statement.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw engine::Error("The store refused \"{}\": {}", statement, sqlite3_errmsg(_database));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> prepared(raw, sqlite3_finalize);
    for (size_t i = 0; i < parameters.size(); ++i) {
        // SQLite numbers parameters from 1, so parameters[0] fills the first placeholder.
        sqlite3_bind_text(raw, static_cast<int>(i + 1), parameters[i].data(), static_cast<int>(parameters[i].size()),
                          SQLITE_TRANSIENT);
    }
    std::vector<Row> rows;
    while (true) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) {
            return rows;
        }
        if (step != SQLITE_ROW) {
            throw engine::Error("The store failed on \"{}\": {}", statement, sqlite3_errmsg(_database));
        }
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(raw); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
            row.emplace_back(text ? std::string(text, sqlite3_column_bytes(raw, column)) : std::string());
        }
    }
}

}  // namespace services
