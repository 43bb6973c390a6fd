#include "cmpikit/identifiers.h"

#include "fields.h"
#include "support/systems.h"

using namespace quarn;
using namespace quarn::kit;

char* encodeSystemName(const CMPIBroker* broker, CMPIStatus* status, const Filer* filer)
{
    return guarded(broker, status, [&] { return newText(joinFields({organization, filer->mFilerID})); });
}

void decodeSystemName(const CMPIBroker* broker, CMPIStatus* status, char* systemName, const char** host)
{
    guarded(broker, status, [&] { *host = splitOwnFields(systemName, 1, "system name")[0]; });
}

char* encodeInstanceID(const Filer* filer, const char* name)
{
    if (!filer || !name)
        return nullptr;
    return guarded(nullptr, [&] { return newText(joinFields({organization, filer->mFilerID, name})); });
}

void getFilerAndNameFromInstanceId(QUARNStatus* status, char* instanceId, const char** host, unsigned* port,
                                   const char** name)
{
    guarded(status, [&] {
        const auto fields = splitOwnFields(instanceId, 2, "InstanceID");
        *host = fields[0];
        *port = 0;
        *name = fields[1];
    });
}

char* getNameFromPathInstanceID(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return guarded(broker, status,
                   [&] { return newText(splitInstanceId(keyText(path, "InstanceID")).name); });
}
