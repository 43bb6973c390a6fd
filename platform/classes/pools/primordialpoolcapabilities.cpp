// QUARN_PrimordialPoolCapabilities: the range of the disk primordial pool settings.
#include "support/methods.h"
#include "support/pools.h"

using namespace quarn;

namespace {

// Publishes one constant instance for each storage system and a table of the method names that
// belong to the class. The system's record is passed to the lambdas but not read, so each system
// reports the same range.
constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_PrimordialPoolCapabilities",
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.instanceId("PrimordialPoolCapabilities"); },
    .properties =
        [](InstanceBuilder& out, const QUARNSysInfo&) {
            out.set("ElementName", "Primordial pool capabilities");
            // Mirrored or not, with one parity disk or two.
            describePoolCapabilities(out, {.least = 1, .most = 2}, {.least = 1, .most = 2});
        },
};

// The first entry names its members because it sets codeType as well; the others give a name and
// leave the rest of Method at its defaults.
constexpr Method methodTable[] = {
    {.name = "CreateGoalSettings", .codeType = CMPI_uint16},
    {"CreateSetting"},
    {"GetSupportedParityLayouts"},
    {"GetSupportedStripeDepthRange"},
    {"GetSupportedStripeDepths"},
    {"GetSupportedStripeLengthRange"},
    {"GetSupportedStripeLengths"},
};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
