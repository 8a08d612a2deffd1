#include "database.h"

#include "migrations.h"

#include <sqlite3.h>

#include <unordered_map>

namespace backend {

namespace {

[[noreturn]] void throwFor(int code, const std::string& message) {
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        throw ConstraintError(message);
    case SQLITE_FULL:
        throw DiskFullError(message);
    default:
        throw DatabaseError(message);
    }
}

[[noreturn]] void fail(sqlite3* db, int code, std::string_view what) {
    throwFor(code, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

sqlite3_stmt* prepareNew(sqlite3* db, std::string_view sql, unsigned flags) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, "prepare");
    return stmt;
}

} // namespace

/** @brief Prepared statements by their SQL text; the texts are the code's own, so their number is bounded. */
class StatementCache {
public:
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    ~StatementCache() {
        for (auto& [sql, entry] : m_entries)
            sqlite3_finalize(entry.stmt);
    }

    Entry& entryFor(sqlite3* db, std::string_view sql) {
        auto found = m_entries.find(std::string(sql));
        if (found == m_entries.end())
            found = m_entries.emplace(std::string(sql), Entry{prepareNew(db, sql, SQLITE_PREPARE_PERSISTENT)}).first;
        return found->second;
    }

private:
    std::unordered_map<std::string, Entry> m_entries;
};

Statement::Statement(sqlite3* db, StatementCache* cache, std::string_view sql) : m_db(db) {
    StatementCache::Entry& entry = cache->entryFor(db, sql);
    if (entry.inUse) { // the same statement again while its first use still reads rows
        m_stmt = prepareNew(db, sql, 0);
        return;
    }
    entry.inUse = true;
    m_stmt = entry.stmt;
    m_cachedInUse = &entry.inUse;
}

Statement::~Statement() {
    if (!m_cachedInUse) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    *m_cachedInUse = false;
}

Statement& Statement::bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        fail(m_db, rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    const int rc = sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(m_db, rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::nullptr_t) {
    const int rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        fail(m_db, rc, "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, rc, "step");
}

void Statement::run() {
    while (step()) {}
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

std::optional<std::int64_t> Statement::optionalInteger(int column) const {
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

void Connection::exec(const std::string& sql) const {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throwFor(rc, "exec: " + message);
    }
}

std::int64_t Connection::changes() const {
    return sqlite3_changes64(m_db);
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(m_db) == 0;
}

Database::Database(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        throw DatabaseError("Cannot open the database " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
    m_cache = std::make_unique<StatementCache>();
    try {
        const Connection connection(m_db, m_cache.get());
        connection.exec("PRAGMA journal_mode=WAL");
        connection.exec("PRAGMA synchronous=NORMAL");
        connection.exec("PRAGMA foreign_keys=ON");
        migrate(connection);
    } catch (...) {
        m_cache.reset();
        sqlite3_close(m_db);
        throw;
    }
}

Database::~Database() {
    m_cache.reset();
    sqlite3_close(m_db);
}

int Database::schemaVersion() {
    return locked([](const Connection& c) { return currentSchemaVersion(c); });
}

} // namespace backend
