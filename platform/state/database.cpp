#include "state/database.h"
#include "state/test_point.h"

#include "settings/settings.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

namespace quarn::state {
namespace {

constexpr int busyTimeoutMs = 10000;

void check(sqlite3* connection, int code)
{
    if (code != SQLITE_OK)
        throw std::runtime_error(
            fmt::format("{}: {}", sqlite3_db_filename(connection, "main"), sqlite3_errmsg(connection)));
}

int bind(sqlite3_stmt* statement, int index, const Parameter& parameter)
{
    if (const auto* text = std::get_if<const char*>(&parameter))
        return sqlite3_bind_text(statement, index, *text, -1, SQLITE_TRANSIENT);
    return sqlite3_bind_int64(statement, index, std::get<int64_t>(parameter));
}

} // namespace

Cursor::Cursor(sqlite3_stmt* statement) : mStatement(statement, sqlite3_finalize) {}

bool Cursor::next()
{
    const int code = sqlite3_step(mStatement.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        check(sqlite3_db_handle(mStatement.get()), code);
    return code == SQLITE_ROW;
}

std::optional<std::string> Cursor::text(int column) const
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(mStatement.get(), column));
    return value ? std::optional<std::string>(value) : std::nullopt;
}

int64_t Cursor::integer(int column) const
{
    return sqlite3_column_int64(mStatement.get(), column);
}

Database::Database(const char* name, const char* schema) : mConnection(nullptr, sqlite3_close_v2)
{
    const std::filesystem::path directory = settings::current()->stateDirectory;
    std::error_code error;
    if (std::filesystem::create_directories(directory, error); error)
        throw std::runtime_error(
            fmt::format("{}: cannot make the state directory: {}", directory.string(), error.message()));

    // A file is made whole under another name and then linked in, so that one without its tables has lost
    // them.
    const std::string file = directory / name;
    if (!std::filesystem::exists(file, error)) {
        const std::string making =
            fmt::format("{}.{}-{}", file, getpid(), std::hash<std::thread::id>{}(std::this_thread::get_id()));
        open(making);
        makeTables(schema);
        mConnection.reset();
        passTestPoint("write", "link");
        if (link(making.c_str(), file.c_str()) != 0 && errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), file);
        passTestPoint("written", "link");
        std::filesystem::remove(making, error);
    }
    open(file);
    if (!isNew())
        return;
    if (makeTables(schema))
        throw Lost(fmt::format("{}: it held nothing, and has been made anew: what it kept is lost", file));
}

void Database::open(const std::string& file)
{
    sqlite3* connection = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    mConnection.reset(connection);
    if (code != SQLITE_OK)
        throw std::runtime_error(fmt::format("{}: {}", file, sqlite3_errstr(code)));
    sqlite3_busy_timeout(connection, busyTimeoutMs);
}

/// False when another connection made them first.
bool Database::makeTables(const char* schema)
{
    bool made = false;
    transaction([&] {
        if (!isNew())
            return;
        check(mConnection.get(), sqlite3_exec(mConnection.get(), schema, nullptr, nullptr, nullptr));
        execute("PRAGMA user_version = 1");
        made = true;
    });
    return made;
}

Cursor Database::query(const char* sql, Parameters parameters)
{
    sqlite3_stmt* statement = nullptr;
    check(mConnection.get(), sqlite3_prepare_v2(mConnection.get(), sql, -1, &statement, nullptr));
    Cursor cursor(statement);
    int index = 0;
    for (const Parameter& parameter : parameters)
        check(mConnection.get(), bind(statement, ++index, parameter));
    return cursor;
}

int Database::execute(const char* sql, Parameters parameters)
{
    passTestPoint("write", sql);
    for (Cursor cursor = query(sql, parameters); cursor.next();) {
    }
    passTestPoint("written", sql);
    return sqlite3_changes(mConnection.get());
}

int64_t Database::lastRowId() const
{
    return sqlite3_last_insert_rowid(mConnection.get());
}

bool Database::isNew()
{
    Cursor version = query("PRAGMA user_version");
    return version.next() && version.integer(0) == 0;
}

void Database::rollBack() noexcept
{
    sqlite3_exec(mConnection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace quarn::state
