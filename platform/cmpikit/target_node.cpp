/*
 * Finds the node name of a storage system, by a KURI request for Fibre Channel and from an SNMP
 * column for iSCSI. A null name that comes without a failure means that there is none.
 */
#include "cmpikit/target_node.h"

#include "support/kuri.h"
#include "support/records.h"
#include "support/text.h"
#include "wbemquarni/snmp.h"

using namespace quarn;

namespace {

constexpr const char* iscsiNodeNames = ".1.3.6.1.3.9999.1.6.1.1.2.1";

/// Reads the whole column, since a single read cannot tell a missing node from a silent storage system.
char* iscsiNodeName(KURIServer* server, unsigned long index)
{
    const auto names = readRecords<SNMPObject>(
        [&](VRKList list, QUARNStatus* status) { getSNMPSubtree(status, server, iscsiNodeNames, list); });
    // The index is kept as text in the records, so the number is turned into text to compare: 1
    // matches "1" and not "1.1".
    for (const SNMPObject& name : names)
        if (name.mIndex == std::to_string(index))
            return newText(name.mValue);
    return nullptr;
}

char* fcNodeName(KURIServer* server)
{
    const kuri::Reply reply = kuri::call(server, kuri::Element("fcp-node-get-name"));
    const char* name = reply.text("node-name");
    // A reply without the field is an error, while an empty field means that the node has no name
    // and gives null.
    if (!name)
        throw Error("The reply to fcp-node-get-name lacks 'node-name'");
    return *name ? newText(name) : nullptr;
}

} // namespace

char* getNodeName(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server, ControllerType type)
{
    return guarded(broker, status, [&] {
        // Any type other than Fibre Channel is treated as iSCSI, whose node is looked for at index
        // 1.
        return type == CONTROLLER_TYPE_FC ? fcNodeName(server) : iscsiNodeName(server, 1);
    });
}

void getISCSINodeName(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server, unsigned long index,
                      char** name, int /*reserved*/)
{
    *name = guarded(broker, status, [&] { return iscsiNodeName(server, index); });
}
