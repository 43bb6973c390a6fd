/*
 * Adds a job to the job service for a storage system of the lab and returns the path of its
 * QUARN_ConcreteJob instance.
 */
#include "harness/jobs.h"

#include "jobcontrol/service.h"

namespace quarn::test {

broker::Path addJob(broker::Broker& cim, const TestJob& job)
{
    const std::unique_ptr<Filer, void (*)(Filer*)> filer(
        getFilerByName(nullptr, nullptr, nullptr, nullptr, job.system, 0), freeFiler);
    // Starts out as a failure, so success has to be reported by the service.
    QUARNStatus status{1, nullptr};
    const JobServiceImpl* service = getJobServiceImpl(&status);
    if (!service)
        throw std::runtime_error(status.mErrString);
    // The service returns an identifier that we own, to be released with vrkfree; the path takes
    // its text before that happens.
    const std::unique_ptr<char, void (*)(void*)> instanceId(
        service->mAddJob(job.library, filer.get(), job.parameter, job.deleteOnCompletion, job.lifetime,
                         "A test job", nullptr, nullptr, job.affectedClass, job.affectedKey, &status),
        vrkfree);
    if (!instanceId)
        throw std::runtime_error(status.mErrString);
    return broker::Path{cim.namespaces().product, "QUARN_ConcreteJob"}.with("InstanceID", instanceId.get());
}

} // namespace quarn::test
