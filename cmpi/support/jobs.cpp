#include "support/jobs.h"

namespace quarn {

JobService::JobService() : mService(checked([](QUARNStatus* status) { return getJobServiceImpl(status); })) {}

std::optional<JobService> JobService::orLog(const CMPIBroker* broker, const char* id)
{
    try {
        return JobService();
    } catch (const Error& error) {
        logError(broker, id, "Failed to load Job Control Service");
        logError(broker, id, error.what());
        return std::nullopt;
    }
}

std::string JobService::add(const Filer& filer, const NewJob& job) const
{
    const auto addJob = [&](QUARNStatus* status) {
        return Text(mService->mAddJob(job.library, &filer, job.parameter, /*deleteOnCompletion=*/0,
                                      getConcreteJobLifetime(), job.description, job.ownerClass, job.ownerKey,
                                      job.affectedClass, job.affectedKey, status));
    };
    return checked(addJob).string();
}

std::string JobService::add(const Filer& filer, const NewJob& job,
                            const std::function<void(QUARNStatus*)>& start) const
{
    const auto startIn = [](void* context, QUARNStatus* status) {
        const auto& work = *static_cast<const std::function<void(QUARNStatus*)>*>(context);
        guarded(
            status, [&] { work(status); }, " Insufficient memory.");
    };
    const auto addJob = [&](QUARNStatus* status) {
        return Text(mService->mAddStartedJob(job.library, &filer, job.parameter, /*deleteOnCompletion=*/0,
                                             getConcreteJobLifetime(), job.description, job.ownerClass,
                                             job.ownerKey, job.affectedClass, job.affectedKey, startIn,
                                             const_cast<void*>(static_cast<const void*>(&start)), status));
    };
    return checked(addJob).string();
}

OwnedJob JobService::find(const std::string& instanceId) const
{
    return checked([&](QUARNStatus* status) {
        return OwnedJob(mService->mGetJob(instanceId.c_str(), WithoutFiler, status), mService->mFreeJob);
    });
}

std::vector<OwnedJob> JobService::select(const JobFilter& filter, Detail detail) const
{
    const auto list = checked([&](QUARNStatus* status) {
        return std::unique_ptr<VRKListNode, void (*)(VRKList)>(
            mService->mGetJobInstances(filter.mInstanceID, filter.mFiler, filter.mOwnerClass,
                                       filter.mOwnerKey, filter.mAffectedClass, filter.mAffectedKey, detail,
                                       status),
            mService->mFreeJobList);
    });
    std::vector<OwnedJob> jobs;
    jobs.reserve(VRKList_getLength(list.get()));
    while (VRKListIter first = VRKList_getFirst(list.get()))
        jobs.emplace_back(static_cast<Job*>(VRKList_removeIter(list.get(), first)), mService->mFreeJob);
    return jobs;
}

CMPIObjectPath* jobPath(const Scope& scope, const std::string& instanceId)
{
    return checked([&](CMPIStatus* status) {
        return createJobObjectPath(scope.broker(), scope.path(), instanceId.c_str(), status);
    });
}

ProviderUpdate reportProgress(JobProgress progress, const Filer* filer, const char* parameter,
                              unsigned previousPercent, QUARNStatus* status)
{
    ProviderUpdate update = jobUnknown;
    const auto work = [&] {
        if (!filer)
            throw Error("No storage system was given");
        try {
            update = progress(*filer, parameter ? parameter : "", previousPercent);
        } catch (const ErrorAfterChange&) {
            update = jobCompleted;
            throw;
        }
    };
    guarded(status, work, " Insufficient memory.");
    return update;
}

} // namespace quarn
