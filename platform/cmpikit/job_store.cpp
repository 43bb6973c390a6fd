/*
 * Keeps the jobs in one database file, with a row for each job from its addition until its removal
 * time has passed. Adding gives a row its number and, from that, its InstanceID; later saves shift
 * the current progress into the previous columns and, once the job has finished, set the time of
 * its removal. Opening the store deletes the rows whose time has come, so no separate clean-up
 * runs. The reading methods share one query, whose column order the row builder relies on.
 */
#include "job_store.h"

#include "fields.h"
#include "settings/settings.h"

#include <filesystem>

namespace quarn::kit {
namespace {

constexpr const char* fileName = "jobs.db";

// AUTOINCREMENT, so that the path of a removed job never comes to name another. A store made afresh numbers
// from the clock in milliseconds, past the jobs of any store that it replaces, unless that one made more than
// a job a millisecond.
constexpr const char* schema = R"(
    CREATE TABLE jobs (
        number INTEGER PRIMARY KEY AUTOINCREMENT,
        instance_id TEXT UNIQUE,
        system TEXT NOT NULL COLLATE NOCASE,
        library TEXT NOT NULL,
        parameter TEXT NOT NULL,
        description TEXT,
        owner_class TEXT COLLATE NOCASE,
        owner_key TEXT,
        affected_class TEXT COLLATE NOCASE,
        affected_key TEXT,
        delete_on_completion INTEGER NOT NULL,
        lifetime INTEGER NOT NULL,
        state INTEGER NOT NULL,
        percent INTEGER NOT NULL DEFAULT 0,
        previous_state INTEGER NOT NULL DEFAULT 0,
        previous_percent INTEGER NOT NULL DEFAULT 0,
        error TEXT,
        changed INTEGER NOT NULL DEFAULT 1,
        unknown_since INTEGER, -- in milliseconds since 1970; null while the operation's state is known
        removal INTEGER -- likewise; null until the job has finished
    );
    CREATE INDEX jobs_by_removal ON jobs (removal);
    INSERT INTO sqlite_sequence (name, seq)
        VALUES ('jobs', CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER));
)";

// The system clock, because these times are stored and compared by later processes; a steady clock
// may start afresh with the machine.
int64_t now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Expects the percentage in the column right after the state: 9 reads columns 9 and 10, and 11
// reads 11 and 12.
JobProgressRow progressAt(const state::Cursor& row, int column)
{
    return {static_cast<JobState>(row.integer(column)), static_cast<uint32_t>(row.integer(column + 1))};
}

} // namespace

bool JobStore::exists()
{
    return std::filesystem::exists(std::filesystem::path(settings::current()->stateDirectory) / fileName);
}

JobStore::JobStore() : mDatabase(fileName, schema)
{
    // A null removal is never <= a number in SQL, so unfinished jobs are kept however old they
    // are.
    mDatabase.execute("DELETE FROM jobs WHERE removal <= ?", {now()});
}

std::string JobStore::add(const char* library, const char* parameter, const char* description,
                          bool deleteOnCompletion, unsigned long lifetime, const JobFilter& relations,
                          const std::function<void(int64_t number)>& beforeVisible)
{
    // Capped so that the later multiplication by 1000 stays far inside 64 bits: 4294967295 seconds
    // give about 4.3 * 10^12 milliseconds.
    const auto seconds = static_cast<int64_t>(std::min<uint64_t>(lifetime, UINT32_MAX));
    std::string instanceId;
    mDatabase.transaction([&] {
        mDatabase.execute(
            "INSERT INTO jobs (system, library, parameter, description, owner_class, owner_key, "
            "affected_class, affected_key, delete_on_completion, lifetime, state) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {relations.mFiler->mFilerID, library, parameter, description, relations.mOwnerClass,
             relations.mOwnerKey, relations.mAffectedClass, relations.mAffectedKey,
             int64_t{deleteOnCompletion}, seconds, int64_t{JOB_STATE_RUNNING}});
        // The InstanceID contains the number, which exists only after the insert; number 17 gives
        // a last field of "job17". The transaction hides the row until the id is filled in, as
        // where() cannot read a row whose id is null.
        const int64_t number = mDatabase.lastRowId();
        instanceId = joinFields({organization, relations.mFiler->mFilerID, "job" + std::to_string(number)});
        mDatabase.execute("UPDATE jobs SET instance_id = ? WHERE number = ?", {instanceId.c_str(), number});
        if (beforeVisible)
            beforeVisible(number);
    });
    return instanceId;
}

std::vector<JobRow> JobStore::select(const JobFilter& filter)
{
    // Worded apart, so that a lookup by InstanceID uses the index.
    const std::string byId = filter.mInstanceID ? "instance_id = ?1" : "TRUE";
    // The numbers tie each condition to its place in the list, so ?2 still means the system when
    // ?1 is not used. Systems and class names compare without regard to case, as their columns are
    // declared, but keys compare exactly.
    return where(byId + " AND (?2 IS NULL OR system = ?2)"
                        " AND (?3 IS NULL OR owner_class = ?3) AND (?4 IS NULL OR owner_key = ?4)"
                        " AND (?5 IS NULL OR affected_class = ?5) AND (?6 IS NULL OR affected_key = ?6)",
                 {filter.mInstanceID, filter.mFiler ? filter.mFiler->mFilerID : nullptr, filter.mOwnerClass,
                  filter.mOwnerKey, filter.mAffectedClass, filter.mAffectedKey});
}

std::vector<JobRow> JobStore::unfinished()
{
    // saveProgress sets removal exactly when a job has finished, so this agrees with isFinished
    // and can use the index on removal.
    return where("removal IS NULL");
}

std::vector<JobRow> JobStore::takeChanged()
{
    std::vector<JobRow> jobs;
    // One transaction, or a change saved by another connection between the two statements would
    // lose its mark without being returned.
    mDatabase.transaction([&] {
        jobs = where("changed");
        mDatabase.execute("UPDATE jobs SET changed = 0 WHERE changed");
    });
    return jobs;
}

void JobStore::saveProgress(const JobRow& job)
{
    // SQLite evaluates the right-hand sides against the old row, so previous_state receives the
    // state being replaced, and job.previous is not used. A job finishing at time t with a
    // lifetime of 3600 is removed from t + 3600000 on; with delete_on_completion it is due at t,
    // and the next opening of the store deletes it.
    mDatabase.execute("UPDATE jobs SET previous_state = state, previous_percent = percent, state = ?, "
                      "percent = ?, error = ?, changed = 1, "
                      "removal = iif(?, ? + iif(delete_on_completion, 0, lifetime * 1000), NULL) "
                      "WHERE number = ?",
                      {int64_t{job.current.state}, int64_t{job.current.percent},
                       job.error ? job.error->c_str() : nullptr, int64_t{job.isFinished()}, now(),
                       job.number});
}

std::chrono::milliseconds JobStore::noteUnknown(const JobRow& job)
{
    const int64_t time = now();
    // Only the first unknown answer is written down, and it returns 0. If that was at 5000 and the
    // time is now 65000, the result is 60000 milliseconds.
    if (!job.unknownSince)
        mDatabase.execute("UPDATE jobs SET unknown_since = ? WHERE number = ?", {time, job.number});
    return std::chrono::milliseconds(job.unknownSince ? time - job.unknownSince : 0);
}

void JobStore::noteKnown(const JobRow& job)
{
    // Skips the write in the usual case, where the state was known before as well.
    if (job.unknownSince)
        mDatabase.execute("UPDATE jobs SET unknown_since = NULL WHERE number = ?", {job.number});
}

// The condition becomes part of the SQL, so it must be fixed text, with values passed as
// parameters. The numbers in the row builder below follow the order of the selected columns; a new
// column belongs at the end of both.
std::vector<JobRow> JobStore::where(const std::string& condition, state::Parameters parameters)
{
    const std::string sql = "SELECT number, instance_id, system, library, parameter, description, "
                            "affected_key, delete_on_completion, lifetime, state, percent, previous_state, "
                            "previous_percent, error, unknown_since FROM jobs WHERE " +
                            condition + " ORDER BY number";
    std::vector<JobRow> jobs;
    for (state::Cursor row = mDatabase.query(sql.c_str(), parameters); row.next();)
        jobs.push_back({.number = row.integer(0),
                        .instanceId = row.text(1).value(),
                        .system = row.text(2).value(),
                        .library = row.text(3).value(),
                        .parameter = row.text(4).value(),
                        .description = row.text(5),
                        .affectedKey = row.text(6),
                        .deleteOnCompletion = row.integer(7) != 0,
                        .lifetime = static_cast<unsigned long>(row.integer(8)),
                        .current = progressAt(row, 9),
                        .previous = progressAt(row, 11),
                        .error = row.text(13),
                        .unknownSince = row.integer(14)});
    return jobs;
}

} // namespace quarn::kit
