// QUARN_BlockStatisticsCapabilities: one for each storage system, which is not asked.
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_BlockStatisticsCapabilities";
constexpr uint64_t microsecondsPerTick = 10000;

constexpr EmptyCMPIProperty empties[] = {{CMPI_string, "Caption"}, {CMPI_string, "Description"}, {}};

struct Capabilities {};

Records<Capabilities> _exists(Lookup& lookup)
{
    lookup.useSystemName("InstanceID");
    return Capabilities{};
}

void getSingleInstance(InstanceBuilder& out, const Capabilities&)
{
    using enum StatisticsElementType;
    out.set("ElementName", className);
    out.setArray("SynchronousMethodsSupported", {StatisticsMethod::GetStatisticsCollection});
    out.setArray("ElementTypesSupported",
                 {FrontEndSystem, BackEndSystem, FrontEndPort, Volume, Extent, DiskDrive});
    out.set("ClockTickInterval", microsecondsPerTick);
}

constexpr Library<Capabilities> library{
    .className = className,
    .select = [](const Query&) -> Records<Capabilities> { return Capabilities{}; },
    .find = _exists,
    .keys = [](PathBuilder& out, const Capabilities&) { out.key("InstanceID", out.scope().systemName()); },
    .properties = getSingleInstance,
    .empties = empties,
    .outOfMemory = "QUARN_BlockStatisticsCapabilities Failed to copy InstanceID",
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
