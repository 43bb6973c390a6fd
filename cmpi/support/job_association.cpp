#include "support/job_association.h"

namespace quarn {
namespace {

constexpr const char* jobLibrary = "libconcretejobcore.so";

const JobAssociationProvider& provider()
{
    return static_cast<JobAssociationProvider&>(thisProvider());
}

/// Null also for a job that works on another class, or on a storage system that is no longer managed.
OwnedJob getJobFromPath(Path path)
{
    const std::string instanceId = keyText(path, "InstanceID");
    std::vector<OwnedJob> jobs = provider().service().select(
        {.mInstanceID = instanceId.c_str(), .mAffectedClass = provider().affected().className},
        JobService::WithFiler);
    return jobs.empty() || !jobs.front()->mFiler ? OwnedJob(nullptr, nullptr) : std::move(jobs.front());
}

Verdict jobExists(const Call&, Path path)
{
    const OwnedJob job = getJobFromPath(path);
    return job ? Verdict{1, Owned(allocated(copyFiler(job->mFiler)))} : Verdict{};
}

CMPIArray* fromJob(const Traversal& from)
{
    const OwnedJob job = getJobFromPath(from.path());
    if (!job || !job->mAffectedKey) // Without a key, the library would answer every element.
        return nullptr;
    const AffectedElement& affected = provider().affected();
    return from.answerWith(AssociatorLibrary(affected.library)
                               .select(from.call(), from.path(), job->mFiler, affected.filter,
                                       job->mAffectedKey, from.farForm(), from.properties()));
}

// The job library takes a missing service for no jobs, so the next two make sure of it first.

CMPIArray* fromElement(const Traversal& from)
{
    provider().service();
    const AffectedElement& affected = provider().affected();
    const std::string key = affected.keyOf(from);
    const JobFilter filter{
        .mFiler = &from.filer(), .mAffectedClass = affected.className, .mAffectedKey = key.c_str()};
    return from.ask(&filter);
}

std::vector<Path> allJobs(const Call& call, Path classPath, const Filer*)
{
    provider().service();
    return pathsIn(InstanceLibrary(jobLibrary).enumerate(call, classPath, nullptr, Form::Names));
}

Association associationWith(const AffectedElement& affected)
{
    return {
        .a = {affected.className, "AffectedElement", affected.library, fromElement},
        .b = {.className = jobClass,
              .role = "AffectingElement",
              .library = jobLibrary,
              .reach = fromJob,
              .exists = jobExists},
        .enumerated = Side::B,
        .walk = Walk::AgentWide,
        .sources = allJobs,
        .reading = {.notFound = affected.notFound, .onOneSystem = true},
        .references = Flow::Own,
        .associators = Flow::Own,
    };
}

} // namespace

JobAssociationProvider::JobAssociationProvider(const char* name, const AffectedElement& affected)
    : AssociationProvider(name, associationWith(affected)), mAffected(affected)
{
}

JobService JobAssociationProvider::service() const
{
    const std::lock_guard lock(mMutex);
    if (!mService)
        throw Error(std::string(name()) + ": Failed to load Job Control Service");
    return *mService;
}

void JobAssociationProvider::start(const CMPIBroker* broker)
{
    const std::optional<JobService> service = JobService::orLog(broker, name());
    const std::lock_guard lock(mMutex);
    mService = service;
}

} // namespace quarn
