// Adding and reading jobs, and reporting their progress to the job service.
#pragma once

#include "jobcontrol/service.h"
#include "support/library.h"

#include <functional>
#include <memory>

namespace quarn {

constexpr const char* jobClass = "QUARN_ConcreteJob";

using OwnedJob = std::unique_ptr<Job, void (*)(Job*)>;

struct NewJob {
    const char* library; ///< The one whose getJobUpdate reports the progress.
    const char* parameter;
    const char* description;
    const char* ownerClass = nullptr;
    const char* ownerKey = nullptr;
    const char* affectedClass = nullptr;
    const char* affectedKey = nullptr;
};

class JobService {
public:
    /// Fails when the service is not available.
    JobService();
    /// For a caller that goes on without the service. Why it is missing is logged under `id`.
    static std::optional<JobService> orLog(const CMPIBroker* broker, const char* id);

    /// Gives the job's InstanceID. Once it has finished, the job is kept for the usual lifetime.
    std::string add(const Filer& filer, const NewJob& job) const;
    /// The same for an operation that `start` asks the storage system for, once the job exists. When `start`
    /// fails, so does this, and the job ends in error.
    std::string add(const Filer& filer, const NewJob& job,
                    const std::function<void(QUARNStatus*)>& start) const;
    /// Null when there is none.
    OwnedJob find(const std::string& instanceId) const;

    enum Detail { WithoutFiler, WithFiler };
    std::vector<OwnedJob> select(const JobFilter& filter, Detail detail = WithoutFiler) const;

private:
    const JobServiceImpl* mService;
};

/// In the namespace of the scope's path.
CMPIObjectPath* jobPath(const Scope& scope, const std::string& instanceId);

constexpr ProviderUpdate jobCompleted{JOB_STATE_COMPLETED, 100};
constexpr ProviderUpdate jobUnknown{JOB_STATE_UNKNOWN, 0};

constexpr ProviderUpdate jobRunning(uint64_t percent)
{
    return {JOB_STATE_RUNNING, static_cast<uint16_t>(percent < 100 ? percent : 100)};
}

/// Throws the reason for a job that failed. What follows a job's completion goes through afterChange.
using JobProgress = ProviderUpdate (*)(const Filer&, const std::string& parameter, unsigned previousPercent);

ProviderUpdate reportProgress(JobProgress progress, const Filer* filer, const char* parameter,
                              unsigned previousPercent, QUARNStatus* status);

} // namespace quarn

/// `progress` is a JobProgress. It runs on any thread, and without a broker.
#define QUARN_JOB_EXPORT(progress)                                                                           \
    QUARN_EXPORT ProviderUpdate getJobUpdate(const Filer* pFiler, const char* pParam, unsigned pPrevPercent, \
                                             int pCheckOnly, QUARNStatus* pStatus)                           \
    {                                                                                                        \
        return pCheckOnly ? quarn::jobUnknown                                                                \
                          : quarn::reportProgress(progress, pFiler, pParam, pPrevPercent, pStatus);          \
    }
