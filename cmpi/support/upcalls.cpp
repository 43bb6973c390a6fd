#include "support/upcalls.h"

namespace quarn {

Path classPathOnHost(const CMPIBroker* broker, Path hostPath, const char* namespaceName,
                     const char* className)
{
    CMPIObjectPath* path = newPath(broker, namespaceName, className);
    if (const char* host = textOf(hostPath->ft->getHostname(hostPath, nullptr)); host && *host)
        check(path->ft->setHostname(path, host));
    return path;
}

CMPIArray* enumerateOnServer(const Call& call, Path classPath, Form form, PropertyList properties)
{
    const CMPIBrokerFT& server = *call.broker->bft;
    const CMPIEnumeration* objects = checked([&](CMPIStatus* status) {
        if (form == Form::Names)
            return server.enumerateInstanceNames(call.broker, call.context, classPath, status);
        return server.enumerateInstances(call.broker, call.context, classPath, properties, status);
    });
    if (!objects)
        return nullptr;
    return checked([&](CMPIStatus* status) { return objects->ft->toArray(objects, status); });
}

} // namespace quarn
