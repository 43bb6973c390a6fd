// A disk belongs to the primordial pool of its state, which is what existsImpl answers for both.
#include "support/association_provider.h"

#include "filters/block.h"

using namespace quarn;

namespace {

CMPIArray* fromPool(const Traversal& from)
{
    return from.ask(DISK_FILTER_STATE, from.kind());
}

CMPIArray* fromExtent(const Traversal& from)
{
    return from.ask(from.kind());
}

constexpr Association association{
    .a = {"QUARN_DiskPrimordialPool", "GroupComponent", "libdiskprimordialpoolcore.so", fromPool},
    .b = {"QUARN_DiskExtent", "PartComponent", "libdiskextentcore.so", fromExtent},
    .walk = Walk::StopAtFailure,
    .reading = {.notFound = "QUARN_ConcreteDiskComponent Instance not found"},
    .references = Flow::Own,
    .associators = Flow::Own,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_ConcreteDiskComponent, association)
