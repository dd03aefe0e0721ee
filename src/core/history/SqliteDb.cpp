/*
 * Wraps SQLite's C handles in owning types. Statement holds one prepared statement and finalises
 * it in its destructor and in move-assignment. A moved-from Statement holds null, so only one
 * object ever finalises a given handle. Database owns the connection and hands out Statements
 * prepared on it. Transaction runs BEGIN IMMEDIATE when it is constructed, and its destructor
 * rolls back unless commit() was called.
 */
#include "history/SqliteDb.h"

#include <sqlite3.h>

namespace tutor::history {

Statement::Statement(sqlite3* db, std::string_view sql)
{
    // With no connection, or a failed prepare, m_stmt stays null. step then returns false with
    // done false, so run reports failure.
    if (db)
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_stmt(other.m_stmt)
    , m_done(other.m_done)
    , m_result(other.m_result)
{
    // Nulling the source keeps its destructor from finalising the handle now owned here.
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        m_done = other.m_done;
        m_result = other.m_result;
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement& Statement::bind(int index, long long value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the viewed buffer may end right after bind.
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, std::optional<long long> value)
{
    return value ? bind(index, *value) : bindNull(index);
}

Statement& Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool Statement::step()
{
    if (!m_stmt) {
        m_done = false;
        return false;
    }
    // Keeping the result lets done() tell a finished statement (SQLITE_DONE) apart from an error,
    // since both make step return false.
    m_result = sqlite3_step(m_stmt);
    m_done = m_result == SQLITE_DONE;
    return m_result == SQLITE_ROW;
}

bool Statement::run()
{
    // Any rows are discarded. The result is true only if stepping ended with SQLITE_DONE.
    while (step()) {
    }
    return m_done;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // The compiled statement is kept, but every parameter must be bound again before the next run.
    sqlite3_clear_bindings(m_stmt);
    m_done = false;
}

long long Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

std::string Statement::text(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // Copies by byte length, so embedded NUL bytes survive. A NULL column gives an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Database::~Database()
{
    close();
}

bool Database::open(const std::string& path, bool create, std::string& error)
{
    close();
    // Without create, a missing file fails to open instead of being created.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when opening fails. The message comes from that handle
        // if there is one, otherwise from the result code. The handle is then released.
        error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        close();
        return false;
    }
    // Extended result codes are turned on here, which is why lastWasBusy masks with 0xff to get
    // the primary code.
    sqlite3_extended_result_codes(m_db, 1);
    return true;
}

void Database::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool Database::exec(const char* sql)
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

long long Database::scalar(const char* sql, long long fallback)
{
    Statement s = prepare(sql);
    return s.step() ? s.integer(0) : fallback;
}

std::string Database::scalarText(const char* sql)
{
    Statement s = prepare(sql);
    return s.step() ? s.text(0) : std::string();
}

long long Database::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

std::string Database::lastError() const
{
    return m_db ? sqlite3_errmsg(m_db) : "the history file is not open";
}

bool Database::lastWasBusy() const
{
    const int code = m_db ? (sqlite3_errcode(m_db) & 0xff) : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_begun(db.exec("BEGIN IMMEDIATE"))
{
}

Transaction::~Transaction()
{
    if (m_begun && !m_done)
        m_db.exec("ROLLBACK");
}

bool Transaction::commit()
{
    if (!m_begun || m_done)
        return false;
    // The transaction is marked done before COMMIT. A failed commit is rolled back here, and the
    // destructor does not roll back a second time.
    m_done = true;
    if (m_db.exec("COMMIT"))
        return true;
    m_db.exec("ROLLBACK");
    return false;
}

} // namespace tutor::history
