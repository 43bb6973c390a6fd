/*
 * Encodes and decodes the InstanceID of statistics, reads single SNMP objects and lists instance
 * names through a provider library. The encoder and the decoder depend on one order of fields:
 * organization, storage system, type, device.
 */
#include "cmpikit/statistics.h"

#include "fields.h"
#include "support/statistics.h"
#include "wbemquarni/snmp.h"

#include <fmt/format.h>

using namespace quarn;
using namespace quarn::kit;

char* encodeStatsID(const CMPIBroker* broker, CMPIStatus* status, const Filer* filer, const char* deviceId,
                    const char* typeName)
{
    return guarded(broker, status, [&] {
        // The type stands before the device, although the parameters come the other way round.
        // decodeStatsID relies on this order.
        return newText(joinFields({organization, filer->mFilerID, typeName, deviceId}));
    });
}

void decodeStatsID(const CMPIBroker* broker, CMPIStatus* status, char* instanceId, const char** host,
                   unsigned* port, const char** deviceId, const char** typeName)
{
    guarded(broker, status, [&] {
        // Three fields are expected after the organization: from organization, F, T and D come
        // host F, type T and device D. The port is not part of the identifier and is set to 0. The
        // outputs are not made by newText, so the caller must not free them, and should keep
        // instanceId for as long as they are used.
        const auto fields = splitOwnFields(instanceId, 3, "InstanceID of statistics");
        *host = fields[0];
        *port = 0;
        *typeName = fields[1];
        *deviceId = fields[2];
    });
}

char* getDevIDFromPath(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return guarded(broker, status,
                   [&] { return newText(splitStatsId(broker, keyText(path, "InstanceID")).deviceId); });
}

char* getUUIDFromCapUtilPath(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return getDevIDFromPath(broker, path, status);
}

int getObjectID_732(const CMPIBroker* broker, const Filer* filer, CMPIStatus* status, KURIServer* server,
                    const char* oid, char** value)
{
    return guarded(broker, status, [&] {
        if (getObjectID(server, oid, value))
            return 1;
        // Throws when the server has a failure on record. Only without one does the next line
        // report a missing object, so the order keeps a failed request from looking like an absent
        // object.
        checked([&](QUARNStatus* failure) { getSNMPFailure(failure, server); });
        throw Error(fmt::format("{} has no SNMP object {}", filer->mHost, oid));
    });
}

int getObjectID1_732(const CMPIBroker* broker, const Filer* filer, CMPIStatus* status, KURIServer* server,
                     const char* oid, unsigned long index, char** value)
{
    // The index becomes the last part of the identifier: ".1.3.6" with index 4 gives ".1.3.6.4".
    const std::string cell = guarded(broker, status, [&] { return fmt::format("{}.{}", oid, index); });
    // An empty cell means that building it failed, so nothing is read and the result is 0.
    return !cell.empty() && getObjectID_732(broker, filer, status, server, cell.c_str(), value);
}

CMPIArray* getBaseImplInstNames(const CMPIBroker* broker, const CMPIContext* context, CMPIStatus* status,
                                const CMPIObjectPath* namespacePath, const Filer* filer,
                                const char* className, const char* library)
{
    return guarded(broker, status, [&] {
        // The path names a class and a namespace but has no keys, as it stands for the class whose
        // instances are listed.
        Path classPath = newPath(broker, namespaceOf(namespacePath), className);
        return InstanceLibrary(library).enumerate({broker, context}, classPath, filer, Form::Names);
    });
}
