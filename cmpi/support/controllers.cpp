/*
 * Turns a controller record into the keys and properties of its CIM object, and packs node and
 * member into one DeviceID joined by a bar. Decoding undoes encoding as long as neither part is
 * empty and the node has no bar.
 */
#include "support/controllers.h"

namespace quarn {

std::string encodeDeviceID(const ControllerName& name)
{
    return name.node + '|' + name.member;
}

std::optional<ControllerName> decodeDeviceID(std::string_view deviceId)
{
    // Leading bars are skipped, and the first bar after them splits: "|n1|a|b" gives node "n1" and
    // member "a|b". An ID of bars alone, or an empty one, leaves no bar to find and yields
    // nothing.
    const size_t start = deviceId.find_first_not_of('|');
    const size_t bar = deviceId.find('|', start);
    if (bar == deviceId.npos || bar + 1 == deviceId.size())
        return std::nullopt;
    return ControllerName{std::string(deviceId.substr(start, bar - start)),
                          std::string(deviceId.substr(bar + 1))};
}

void controllerKeys(PathBuilder& out, const ProtocolController& controller)
{
    out.setClass(controller.mClassName);
    out.key("CreationClassName", controller.mClassName);
    out.key("DeviceID", controller.mDeviceID);
    out.key("SystemCreationClassName", storageSystemClass);
    out.key("SystemName", controller.mSysName);
}

void describeController(InstanceBuilder& out, const ProtocolController& controller)
{
    out.set("HealthState", controller.mState);
    out.setCaptionAndDescription(controller.mClassName);
    out.setNotSwitchable();
}

bool sameController(const ProtocolController& a, const ProtocolController& b)
{
    return equalsIgnoringCase(a.mSysName, b.mSysName) && equalsIgnoringCase(a.mDeviceID, b.mDeviceID);
}

bool sameHealth(const ProtocolController& a, const ProtocolController& b)
{
    return a.mState == b.mState;
}

} // namespace quarn
