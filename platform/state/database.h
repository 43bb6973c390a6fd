// Lasting state, in the state directory. It is SQLite because a CIM server may run providers in several
// processes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace quarn::state {

/// What stands for a "?" in a statement. A null text is NULL.
using Parameter = std::variant<const char*, int64_t>;
using Parameters = std::initializer_list<Parameter>;

/// The rows of a query, one at a time.
class Cursor {
public:
    bool next();
    std::optional<std::string> text(int column) const;
    int64_t integer(int column) const;

private:
    friend class Database;
    explicit Cursor(sqlite3_stmt* statement);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> mStatement;
};

/// A store that was there but held nothing, and has been made anew.
class Lost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A connection for one piece of work on one thread. Every failure is a std::runtime_error that names the
/// file. What a statement or transaction has written is on disk when it returns.
class Database {
public:
    /// Opens the file of that name, making it and its directory if need be. `schema` runs when it is new. A
    /// file that is there but empty is made anew, and that once fails with Lost, since what it kept is lost.
    Database(const char* name, const char* schema);

    Cursor query(const char* sql, Parameters parameters = {});
    /// The number of rows that it changed.
    int execute(const char* sql, Parameters parameters = {});
    int64_t lastRowId() const;

    /// Runs `work` with no other writer in between, and keeps all of its changes or none.
    template <class Work>
    void transaction(Work work)
    {
        execute("BEGIN IMMEDIATE");
        try {
            work();
            execute("COMMIT");
        } catch (...) {
            rollBack();
            throw;
        }
    }

private:
    void open(const std::string& file);
    bool makeTables(const char* schema);
    bool isNew();
    void rollBack() noexcept;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mConnection;
};

} // namespace quarn::state
