// QUARN_PlexExtentStats: the performance counters of each plex.
#include "counters.h"
#include "support/block.h"

using namespace quarn;

namespace {

std::vector<ExtentStats> listPlexes(const Filer& filer, const char* name)
{
    std::vector<ExtentStats> extents;
    for (const PlexInfo& plex : readPlexes(filer, {.name = name}))
        extents.push_back({.deviceId = plex.mName, .name = plex.mName});
    return extents;
}

constexpr ExtentKind kind{.typeName = "PlexExtent", .object = PERF_OBJECT_PLEX, .list = listPlexes};
constexpr auto library = extentStatsLibrary<kind>("QUARN_PlexExtentStats");

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
