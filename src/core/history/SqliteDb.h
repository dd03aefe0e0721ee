#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tutor::history {

// A thin owner of SQLite's C handles, so every statement is prepared once, bound with
// parameters (never built from outside text) and finalised on every path.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }

    Statement& bind(int index, long long value);
    Statement& bind(int index, int value) { return bind(index, static_cast<long long>(value)); }
    Statement& bind(int index, bool value) { return bind(index, static_cast<long long>(value ? 1 : 0)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, std::optional<long long> value);
    Statement& bindNull(int index);

    // One step: true while a row is there; done() tells a finished statement from an error.
    bool step();
    bool done() const { return m_done; }
    // Runs to the end; false on an error.
    bool run();
    void reset();

    long long integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_done = false;
    int m_result = 0;
};

// One open database file.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when create is true) the file at path; false with error set.
    bool open(const std::string& path, bool create, std::string& error);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }

    // Runs SQL that takes no parameters (our own schema and pragmas only).
    bool exec(const char* sql);
    Statement prepare(std::string_view sql) const { return Statement(m_db, sql); }
    // A pragma or query whose first column of its first row is a number (fallback when none).
    long long scalar(const char* sql, long long fallback = -1);
    std::string scalarText(const char* sql);

    long long lastInsertId() const;
    std::string lastError() const;
    // The last call failed because another connection held the file (or a table) locked.
    bool lastWasBusy() const;

private:
    sqlite3* m_db = nullptr;
};

// Commits on commit(), rolls back when it goes out of scope without one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool begun() const { return m_begun; }
    bool commit();

private:
    Database& m_db;
    bool m_begun = false;
    bool m_done = false;
};

} // namespace tutor::history
