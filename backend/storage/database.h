#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

/** @brief A failed SQLite call, with SQLite's own message. */
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** @brief A UNIQUE or PRIMARY KEY constraint refused a write. */
class ConstraintError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/** @brief A write found no room left on the disk. */
class DiskFullError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class StatementCache;

/**
 * @brief One prepared statement; values are only ever bound, never spliced into the SQL. A
 * statement of the cache is reset for its next use when this ends.
 */
class Statement {
public:
    Statement(sqlite3* db, StatementCache* cache, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, bool value) { return bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, std::nullptr_t);
    template <typename T>
    Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind(index, nullptr);
    }

    /** Binds the values to parameters 1, 2, … in order. */
    template <typename... Values>
    Statement& bindAll(const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    /** Steps once: true when a row is ready to read. */
    bool step();
    /** Steps to the end (for writes). */
    void run();

    [[nodiscard]] bool isNull(int column) const;
    [[nodiscard]] std::int64_t integer(int column) const;
    [[nodiscard]] std::string text(int column) const;
    [[nodiscard]] std::optional<std::int64_t> optionalInteger(int column) const;
    [[nodiscard]] std::optional<std::string> optionalText(int column) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool* m_cachedInUse = nullptr; // set while this holds the cache's statement
};

/** @brief The open connection as a locked caller sees it. */
class Connection {
public:
    Connection(sqlite3* db, StatementCache* cache) : m_db(db), m_cache(cache) {}
    [[nodiscard]] Statement prepare(std::string_view sql) const { return Statement(m_db, m_cache, sql); }
    /** Runs SQL without parameters (schema, pragmas, transactions). */
    void exec(const std::string& sql) const;
    [[nodiscard]] std::int64_t changes() const;
    /** False once SQLite has ended the transaction itself, as it may after a failed write. */
    [[nodiscard]] bool inTransaction() const;

private:
    sqlite3* m_db;
    StatementCache* m_cache;
};

/**
 * @brief The backend's SQLite database: one connection shared by the server threads behind a mutex
 * (WAL, busy timeout, foreign keys on). The schema is created or migrated when it opens.
 */
class Database {
public:
    /** Opens the file (or ":memory:"); throws DatabaseError when it cannot open or migrate. */
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /** Runs `work(const Connection&)` under the lock. */
    template <typename Work>
    auto locked(Work&& work) {
        std::lock_guard lock(m_mutex);
        return std::forward<Work>(work)(Connection(m_db, m_cache.get()));
    }

    /** Runs `work(const Connection&)` in one immediate transaction; an exception rolls it back. */
    template <typename Work>
    auto transaction(Work&& work) {
        std::lock_guard lock(m_mutex);
        const Connection connection(m_db, m_cache.get());
        connection.prepare("BEGIN IMMEDIATE").run();
        try {
            if constexpr (std::is_void_v<decltype(work(connection))>) {
                std::forward<Work>(work)(connection);
                connection.prepare("COMMIT").run();
            } else {
                auto result = std::forward<Work>(work)(connection);
                connection.prepare("COMMIT").run();
                return result;
            }
        } catch (...) {
            if (connection.inTransaction())
                connection.prepare("ROLLBACK").run();
            throw;
        }
    }

    [[nodiscard]] int schemaVersion();

private:
    sqlite3* m_db = nullptr;
    std::unique_ptr<StatementCache> m_cache; // the server runs the same few statements all day
    std::mutex m_mutex;
};

} // namespace backend
