// QUARN_ConcreteJob: the jobs of the job service, whatever their storage system.
#include "support/jobs.h"

using namespace quarn;

namespace {

/// A job in one of its two states.
struct JobView {
    const Job& job;
    const JobStateInfo& state;
    OwnedJob owner{nullptr, nullptr};
};

JobView currentStateOf(OwnedJob job)
{
    return {*job, job->mCurrentJobStateInfo, std::move(job)};
}

std::optional<JobService> getJobServceImpl(const Scope& scope)
{
    return JobService::orLog(scope.broker(), jobClass);
}

Records<JobView> getJobs(const Query& query)
{
    Records<JobView> jobs;
    const JobFilter* filter = query.hint1.record<JobFilter>();
    if (const auto service = getJobServceImpl(query))
        for (OwnedJob& job : service->select(filter ? *filter : JobFilter{}))
            jobs.add(currentStateOf(std::move(job)));
    return jobs;
}

Records<JobView> findJob(Lookup& lookup)
{
    // Only existsImpl asks for no details, and it knows no job.
    if (const auto service = lookup.wantsDetails() ? getJobServceImpl(lookup) : std::nullopt)
        if (OwnedJob job = service->find(lookup.key("InstanceID")))
            return currentStateOf(std::move(job));
    return {};
}

void getSinglePath(PathBuilder& out, const JobView& view)
{
    out.use(jobPath(out.scope(), view.job.mInstanceID));
}

const char* jobStatusOf(const JobStateInfo& state)
{
    if (state.mOpStatusCompleteID == JOB_OPSTATUS_COMPLETED)
        return "Completed";
    if (state.mOpStatusCompleteID == JOB_OPSTATUS_ERROR)
        return "Error";
    if (state.mOpStatusRunningID == JOB_OPSTATUS_STOPPED)
        return "Stopped";
    return state.mOpStatusRunningID == JOB_OPSTATUS_OK ? "Running" : nullptr;
}

void getSingleInstance(InstanceBuilder& out, const JobView& view)
{
    const JobStateInfo& state = view.state;
    out.set("Description", view.job.mDescription);
    out.set("DeleteOnCompletion", static_cast<uint8_t>(view.job.mDeleteOnCompletion) != 0);
    out.set("TimeBeforeRemoval", DateTime::interval(view.job.mTimeBeforeRemoval));
    out.set("JobState", state.mJobStateID);
    out.set("JobStatus", jobStatusOf(state));
    out.set("PercentComplete", static_cast<uint16_t>(state.mPercentComplete));
    if (state.mOpStatusCompleteID == JOB_OPSTATUS_UNKNOWN)
        out.setArray("OperationalStatus", {state.mOpStatusRunningID});
    else
        out.setArray("OperationalStatus", {state.mOpStatusRunningID, state.mOpStatusCompleteID});
    out.set("ErrorCode", state.mErrorCode);
    out.set("ErrorDescription", view.job.mErrorDescription);
}

constexpr Library<JobView> library{
    .className = jobClass,
    .select = getJobs,
    .find = findJob,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .notFound = "QUARN_ConcreteJob instance not found",
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)

// Jobs are not polled for indications, so of these four only the instance builder does work.

QUARN_EXPORT VRKList enumIndElements(const CMPIBroker*, const CMPIContext*, const Filer*, int,
                                     CMPIStatus* pStatus)
{
    *pStatus = {CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return nullptr;
}

QUARN_EXPORT void freeIndElements(VRKList) {}

QUARN_EXPORT int compareIndElements(const void*, const void*, int)
{
    return 1;
}

QUARN_EXPORT CMPIInstance* newInstanceFromIndElement(const CMPIBroker* pBrk, const CMPIContext* pCtx,
                                                     Path pNamespace, const Filer* pFiler,
                                                     const void* pElement, CMPIStatus* pStatus)
{
    const auto& [job, current] = *static_cast<const JobInstanceRequested*>(pElement);
    const JobView view{*job, current ? job->mCurrentJobStateInfo : job->mPrevJobStateInfo};
    return instanceOfElement(library, {{pBrk, pCtx}, pNamespace, pFiler}, &view, pStatus);
}
