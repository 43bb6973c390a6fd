/*
 * Describes the concrete pool as an element that jobs affect, found by the pool name in its
 * InstanceID, and leaves the traversals to the shared job association.
 */
#include "filters/block.h"
#include "support/job_association.h"

using namespace quarn;

namespace {
constexpr AffectedElement concretePool{
    .className = "QUARN_ConcretePool",
    .library = "libconcretepoolcore.so",
    .filter = CONCRETEPOOL_FILTER_NAME,
    .keyOf = [](const Traversal& from) { return from.nameInInstanceId(); },
    .notFound = "QUARN_JobAffectedConcretePool Instance not found",
};
}
QUARN_JOB_ASSOCIATION_PROVIDER(QUARN_JobAffectedConcretePool, concretePool)
