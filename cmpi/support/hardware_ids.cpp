#include "support/hardware_ids.h"

#include "cmpikit/hardware_id.h"

namespace quarn {

Records<QUARNInitiator> readInitiators(const Filer& filer, const InitiatorQuery& query)
{
    return readRecords<QUARNInitiator>([&](VRKList list, QUARNStatus* status) {
        getAllInitiators(&filer, query.group, query.name, query.os, /*includeCached=*/!query.group, list,
                         status);
    });
}

Records<QUARNIGroup> readGroups(const Filer& filer, const char* name, const char* initiator)
{
    return readRecords<QUARNIGroup>(
        [&](VRKList list, QUARNStatus* status) { getAllGroups(&filer, name, initiator, list, status); });
}

PrivilegeId splitPrivilegeId(std::string instanceId)
{
    const char* host = nullptr;
    const char* group = nullptr;
    const char* initiator = nullptr;
    unsigned port = 0;
    checked([&](QUARNStatus* status) {
        decodeAuthorizedPrivilegeInstanceID(instanceId.data(), &host, &port, &group, &initiator, status);
    });
    return {host, port, group, initiator};
}

} // namespace quarn
