// A provider that relates jobs to the elements of one class that they work on.
#pragma once

#include "support/association_provider.h"
#include "support/jobs.h"

#include <mutex>

namespace quarn {

struct AffectedElement {
    const char* className;
    const char* library;
    int filter; ///< The hint under which that library takes a job's affected key.
    /// The affected key that jobs record for an element.
    std::string (*keyOf)(const Traversal& from);
    const char* notFound;
};

class JobAssociationProvider : public AssociationProvider {
public:
    JobAssociationProvider(const char* name, const AffectedElement& affected);

    const AffectedElement& affected() const { return mAffected; }
    /// Fails when it was not available at start-up.
    JobService service() const;

    void start(const CMPIBroker* broker) override;

private:
    const AffectedElement& mAffected;
    mutable std::mutex mMutex; ///< A cleanup of one MI lets start-up run again while the other serves.
    std::optional<JobService> mService;
};

} // namespace quarn

#define QUARN_JOB_ASSOCIATION_PROVIDER(Class, affected)                                                      \
    QUARN_NEEDS_KIND(ASSOCIATION, "A job association provider");                                             \
    QUARN_PROVIDER(Class, quarn::JobAssociationProvider, affected)
