// QUARN_SCSIFCProtocolEndpoint: the SCSI target port on each FC target adapter.
#include "cmpikit/hardware_id.h"
#include "fc_targets.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_SCSIFCProtocolEndpoint";

Records<FCTargetInfo> findEndpoint(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    const std::string name = lookup.key("Name");
    Text portName;
    const CMPIStatus decoded = statusOf(lookup.broker(), [&] {
        portName = checked(
            [&](CMPIStatus* status) { return Text(decodeWWN(lookup.broker(), status, name.c_str())); });
    });
    return decoded.rc == CMPI_RC_OK ? readFCTargets(filer, {.portName = portName.get()})
                                    : Records<FCTargetInfo>();
}

void keys(PathBuilder& out, const FCTargetInfo& target)
{
    out.scopedKeys("Name", wwnOf(out.broker(), target));
}

void properties(InstanceBuilder& out, const FCTargetInfo& target)
{
    describeFCTarget(out, target);
    out.setCaptionAndDescription(className);
    out.set("ProtocolIFType", ProtocolIFType::Other);
    out.set("OtherTypeDescription", "SCSI");
    out.set("ConnectionType", ConnectionType::FibreChannel);
    out.set("Role", ScsiRole::Target);
}

constexpr Library<FCTargetInfo> library{
    .className = className,
    .select = selectFCTargets,
    .find = findEndpoint,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
