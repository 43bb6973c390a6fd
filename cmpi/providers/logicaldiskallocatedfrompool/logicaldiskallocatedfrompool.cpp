/*
 * Links concrete pools to the logical disks allocated from them and works out the space each disk
 * consumes. A pool is matched by the name in its InstanceID and a disk by its DeviceID. The
 * SpaceConsumed property goes through setSpaceConsumed, which wraps getSpaceConsumed so that its
 * errors end in a trace.
 */
#include "support/association_provider.h"

#include "cmpikit/pool.h"
#include "filters/block.h"
#include "support/block.h"

using namespace quarn;

namespace {

CMPIArray* fromAggregate(const Traversal& from)
{
    return from.ask(LOGICALDISK_FILTER_CONCRETEPOOL, from.nameInInstanceId());
}

CMPIArray* fromDisk(const Traversal& from)
{
    return from.ask(CONCRETEPOOL_FILTER_LOGICALDISK, from.key("DeviceID"));
}

// The pool type decides the result: a traditional volume gives 0, an aggregate leads to a volume
// lookup, and any other type throws.
uint64_t getSpaceConsumed(const Scope& scope, Path pool, Path disk)
{
    CMPIStatus ignored = statusOk; // A failure shows as a pool of no known type.
    const AggregateTypeEnum type = getPoolType(scope.broker(), pool, &scope.filer(), &ignored);
    if (type == AGGREGATE_TYPE_TRAD)
        return 0; // The volume is its own pool.
    if (type != AGGREGATE_TYPE_AGGR)
        throw Error("QUARN_LogicalDiskAllocatedFromPool Invalid Aggregate type in concrete pool");

    // The disk's DeviceID serves as the volume UUID, and at most the first record found is used.
    const Records<VolumeInfo> volumes =
        readVolumes(scope.filer(), {.uuid = keyText(disk, "DeviceID").c_str()});
    // This check must come before front, which is undefined on an empty list.
    if (volumes.empty())
        throw Error("QUARN_LogicalDiskAllocatedFromPool Failed to get volume name from volume UUID");
    return getVolumeTotalSpaceConsumed(scope.broker(), &scope.filer(), &volumes.front(),
                                       StorageStatus().get());
}

/// A size that cannot be found out is 0, and does not fail the request.
void setSpaceConsumed(InstanceBuilder& out, const Link& link)
{
    // The lookup needs calls to the filer, so it is handed over as a function instead of a ready
    // value.
    out.setLazily("SpaceConsumed", [&] {
        CMPIStatus status;
        // An Error thrown inside ends up in status, whose message is traced below.
        const uint64_t bytes = guarded(
            out.broker(), &status, [&] { return getSpaceConsumed(out.scope(), link.a, link.b); },
            "QUARN_LogicalDiskAllocatedFromPoolInsufficient memory");
        trace(out.broker(), 1, "QUARN_LogicalDiskAllocatedFromPool", nullptr, status.msg);
        return bytes;
    });
}

constexpr Association association{
    .a = {"QUARN_ConcretePool", "Antecedent", "libconcretepoolcore.so", fromAggregate},
    .b = {"QUARN_LogicalDisk", "Dependent", "liblogicaldiskcore.so", fromDisk},
    .enumerated = Side::B,
    .reading = {.notFound = "QUARN_LogicalDiskAllocatedFromPool Instance not found", .checkedFirst = Side::B},
    .properties = setSpaceConsumed,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_LogicalDiskAllocatedFromPool, association)
