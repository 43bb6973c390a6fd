// QUARN_LogicalDiskStats: the performance counters of each volume.
#include "counters.h"
#include "support/block.h"

using namespace quarn;

namespace {

std::vector<ExtentStats> listVolumes(const Filer& filer, const char* uuid)
{
    std::vector<ExtentStats> extents;
    for (const VolumeInfo& volume : readVolumes(filer, {.uuid = uuid}))
        extents.push_back({.deviceId = volume.uuid, .name = volume.name});
    return extents;
}

constexpr ExtentKind kind{.typeName = "LogicalDisk", .object = PERF_OBJECT_VOLUME, .list = listVolumes};
constexpr auto library = extentStatsLibrary<kind>("QUARN_LogicalDiskStats");

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
