/*
 * Ties storage systems to RAID group extents. Enumeration logs a system whose sources cannot be
 * listed and goes on, and references are followed by the provider itself.
 */
#include "support/association_provider.h"

using namespace quarn;

namespace {

constexpr Association association{
    .a = {"QUARN_StorageSystem", "GroupComponent", "libstoragesystemcore.so"},
    .b = {"QUARN_RAIDGroupExtent", "PartComponent", "libraidgroupextentcore.so"},
    .walk = Walk::SkipFailingSystems,
    .reading = {.notFound = "QUARN_StorageSystemRAIDGroupExtentInstance not found"},
    .references = Flow::Own,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_StorageSystemRAIDGroupExtent, association)
