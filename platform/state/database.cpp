/*
 * Opens an SQLite file in the state directory, sees that it has its tables, and runs statements on
 * it. A user_version of 0 marks a file without tables; makeTables sets it to 1 in the transaction
 * that runs the schema, so the two cannot disagree. Statements go through query, which prepares
 * and binds, and the Cursor it returns, which steps and finalizes; execute runs such a Cursor to
 * its end. Error codes from these steps become exceptions in check.
 */
#include "state/database.h"
#include "state/test_point.h"

#include "settings/settings.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
    // SQLITE_TRANSIENT has SQLite copy the text, so the caller's need not outlive the call to
    // query.
    if (const auto* text = std::get_if<const char*>(&parameter))
        return sqlite3_bind_text(statement, index, *text, -1, SQLITE_TRANSIENT);
    return sqlite3_bind_int64(statement, index, std::get<int64_t>(parameter));
}

void removeMade(const std::string& making)
{
    std::error_code ignored;
    std::filesystem::remove(making, ignored);
    std::filesystem::remove(making + "-journal", ignored);
}

/// Removes the files that processes which have died were making the store from: "NAME.PID-THREAD", and
/// their journals. One of a live process, or of a process of that number, is left alone.
void removeAbandoned(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string found = entry.path().filename().string();
        if (!found.starts_with(prefix))
            continue;
        char* end = nullptr;
        const long pid = std::strtol(found.c_str() + prefix.size(), &end, 10);
        // Only ESRCH proves the process gone; EPERM would mean that it lives under another user.
        // For the file "a.db", the entry "a.db.412-97-journal" gives 412, while one without a
        // number and "-" after the prefix is passed over.
        if (pid <= 0 || *end != '-' || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 ||
            errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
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
    // Copied, because SQLite's own text lasts only until the cursor moves on or ends.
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
        removeAbandoned(file);
        const std::string making =
            fmt::format("{}.{}-{}", file, getpid(), std::hash<std::thread::id>{}(std::this_thread::get_id()));
        try {
            open(making);
            makeTables(schema);
            // Closed before the link, so that SQLite has finished with the file and its journal
            // under the temporary name.
            mConnection.reset();
            passTestPoint("write", "link");
            // link does not replace a file that exists: on EEXIST another process or thread was
            // first, and its file is the one opened below.
            if (link(making.c_str(), file.c_str()) != 0 && errno != EEXIST)
                throw std::system_error(errno, std::generic_category(), file);
            passTestPoint("written", "link");
        } catch (const std::exception& failure) {
            mConnection.reset();
            removeMade(making);
            // The file being made is ours, not the store's: the store is what failed.
            std::string reason = failure.what();
            if (reason.starts_with(making))
                reason.replace(0, making.size(), file);
            throw std::runtime_error(reason);
        }
        removeMade(making);
    }
    open(file);
    if (!isNew())
        return;
    // Reached when the file was there but still at version 0. Of several connections that find it
    // so, the one whose makeTables gives true throws Lost; the others carry on with the new
    // tables.
    if (makeTables(schema))
        throw Lost(fmt::format("{}: it held nothing, and has been made anew: what it kept is lost", file));
}

void Database::open(const std::string& file)
{
    sqlite3* connection = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the code is looked at, since SQLite can hand out a connection that needs
    // closing even when opening fails.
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
        // Asked again under the write lock: a connection that waited at BEGIN IMMEDIATE while
        // another made the tables now reads 1 and leaves them alone.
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
    // SQLite counts for INSERT, UPDATE and DELETE alone; after another statement, such as BEGIN,
    // this is still the count of the last of those.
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
    // The result is ignored: SQLite may have rolled back by itself after an error, and the
    // exception under way matters more.
    sqlite3_exec(mConnection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace quarn::state
