#include "fc_targets.h"

#include "cmpikit/hardware_id.h"

namespace quarn {
namespace {

OperationalStatus operationalStatusOf(const char* state)
{
    if (equalsIgnoringCase(state, "online"))
        return OperationalStatus::Ok;
    if (equalsIgnoringCase(state, "offline"))
        return OperationalStatus::Stopped;
    if (equalsIgnoringCase(state, "link-down"))
        return OperationalStatus::LostCommunication;
    return OperationalStatus::Unknown;
}

} // namespace

Records<FCTargetInfo> readFCTargets(const Filer& filer, const FCTargetQuery& query)
{
    return readRecords<FCTargetInfo>([&](VRKList list, QUARNStatus* status) {
        getFCTargetInfo(status, &filer, query.adapter, query.portName, list);
    });
}

Records<FCTargetInfo> selectFCTargets(const Query& query)
{
    return readFCTargets(query.filer(), {});
}

std::string wwnOf(const CMPIBroker* broker, const FCTargetInfo& target)
{
    return checked([&](CMPIStatus* status) { return Text(encodeWWN(broker, status, target.mPortName)); })
        .string();
}

void describeFCTarget(InstanceBuilder& out, const FCTargetInfo& target)
{
    out.set("ElementName", target.mAdapter);
    out.setArray("OperationalStatus", {operationalStatusOf(target.mState)});
    out.setNotSwitchable();
}

} // namespace quarn
