// QUARN_MaskingCapabilities: what initiator groups allow on a storage system.
#include "support/library.h"

using namespace quarn;

namespace {

// Publishes a fixed description of masking rules, one instance for each storage system.
// onePerSystem supplies the system's record, keys names the instance and properties fills it in.
// Only ElementName takes anything from that record; the other values are constants.
constexpr const char* className = "QUARN_MaskingCapabilities";

void keys(PathBuilder& out, const QUARNSysInfo&)
{
    out.instanceId("MaskingCapabilities");
}

void properties(InstanceBuilder& out, const QUARNSysInfo& system)
{
    // Starting from a std::string makes + join text, even where mSysName is a plain character
    // array.
    out.set("ElementName", std::string("Masking capabilities of ") + system.mSysName);
    out.setCaptionAndDescription(className);
    out.setArray("ValidHardwareIdTypes", {HardwareIDType::PortWwn, HardwareIDType::IscsiName});
    out.set("PortsPerView", PortsPerView::AllPortsShareTheSameView);
    // The type is spelled out because a bare 0 is an int.
    out.set<uint16_t>("MaximumMapCount", 0); // No limit.
    // The loops group the flags by meaning: empty lists that are accepted, then rules that do not
    // bind, then operations that are not offered.
    for (const char* allowed : {"SPCAllowsNoLUs", "SPCAllowsNoTargets", "SPCAllowsNoInitiators"})
        out.set(allowed, true);
    for (const char* rule :
         {"OneHardwareIDPerView", "UniqueUnitNumbersPerPort", "ProtocolControllerRequiresAuthorizedIdentity"})
        out.set(rule, false);
    for (const char* unsupported :
         {"ClientSelectableDeviceNumbers", "AttachDeviceSupported", "CreateProtocolControllerSupported",
          "ExposePathsSupported", "ExposePathsWithNameAndHostTypeSupported", "PrivilegeDeniedSupported",
          "ProtocolControllerSupportsCollections", "SPCSupportsDefaultViews"})
        out.set(unsupported, false);
}

constexpr Library<QUARNSysInfo> library{
    .className = className,
    .select = onePerSystem,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
