/*
 * Both functions wrap a C-style call that reports through a QUARNStatus: the helper given the
 * lambda supplies that status, and the result comes back as a C++ value.
 */
#include "support/masking.h"

#include "cmpikit/protocol_controller.h"
#include "support/text.h"

namespace quarn {

Records<IGroupInfo> readIGroups(const Filer& filer, const IGroupQuery& query)
{
    return readRecords<IGroupInfo>([&](VRKList list, QUARNStatus* status) {
        getIGroupInfo(&filer, query.lunPath, query.name, query.initiator, query.protocol, list, status);
    });
}

std::string igroupOf(const std::string& deviceId)
{
    Text name;
    checked(
        [&](QUARNStatus* status) { decodeProtocolControllerDeviceID(deviceId.c_str(), name.out(), status); });
    return name.string();
}

} // namespace quarn
