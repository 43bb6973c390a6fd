// The jobs, as they are kept in the state directory.
#pragma once

#include "cmpi/cmpi.h"
#include "jobcontrol/job.h"
#include "state/claim.h"
#include "state/database.h"

#include <chrono>
#include <functional>
#include <vector>

namespace quarn::kit {

struct JobProgressRow {
    JobState state;
    uint32_t percent;

    bool operator==(const JobProgressRow&) const = default;
};

struct JobRow {
    int64_t number;
    std::string instanceId;
    std::string system; ///< Its identifier. The login is looked up at each use.
    std::string library;
    std::string parameter;
    std::optional<std::string> description;
    std::optional<std::string> affectedKey;
    bool deleteOnCompletion;
    unsigned long lifetime;
    JobProgressRow current;
    JobProgressRow previous;
    std::optional<std::string> error;
    int64_t unknownSince; ///< 0 while the operation's state is known.

    bool isFinished() const { return current.state != JOB_STATE_RUNNING; }
};

/// For one piece of work on one thread. Opening it removes the jobs whose lifetime is over.
class JobStore {
public:
    JobStore();

    /// False until it is opened for the first time.
    static bool exists();

    /// `relations` gives the storage system, the owner and the affected element. Returns the InstanceID.
    /// `beforeVisible` is given the job's number before any other connection can read the job.
    std::string add(const char* library, const char* parameter, const char* description,
                    bool deleteOnCompletion, unsigned long lifetime, const JobFilter& relations,
                    const std::function<void(int64_t number)>& beforeVisible = {});

    std::vector<JobRow> select(const JobFilter& filter);
    std::vector<JobRow> unfinished();
    /// The jobs that were added or have changed since the last call.
    std::vector<JobRow> takeChanged();

    void saveProgress(const JobRow& job);
    /// For an answer without a state. Gives the time for which there have been only such answers.
    std::chrono::milliseconds noteUnknown(const JobRow& job);
    void noteKnown(const JobRow& job);

private:
    std::vector<JobRow> where(const std::string& condition, state::Parameters parameters = {});

    state::Database mDatabase;
};

/// The sole right, among all threads and processes, to update one job. It does not wait.
class JobClaim : public state::Claim {
public:
    explicit JobClaim(const JobRow& job) : JobClaim(job.number) {}
    explicit JobClaim(int64_t number) : Claim("jobs.lock", number) {}
};

/// Takes up the jobs that an earlier process left unfinished, at once. Only the first call does anything; it
/// logs a store that it finds lost.
void resumeJobs(const CMPIBroker* broker) noexcept;

} // namespace quarn::kit
