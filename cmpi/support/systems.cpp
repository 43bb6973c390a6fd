/*
 * Wraps the C calls that find managed storage systems and that turn a system into its identifiers
 * and back. Those that report through a status run inside checked, which supplies it;
 * encodeInstanceID has none and signals failure by a null text. Results are held by owning
 * wrappers or copied into strings.
 */
#include "support/systems.h"

#include "cmpikit/identifiers.h"

namespace quarn {

Records<Filer> managedSystems(const Call& call, Path path)
{
    return checked([&](CMPIStatus* status) {
        return Records<Filer>::adopt(getFilers(status, call.broker, call.context, path));
    });
}

Owned<Filer> managedSystem(const Call& call, Path path, const std::string& name, unsigned port)
{
    return checked([&](CMPIStatus* status) {
        return Owned(getFilerByName(status, call.broker, call.context, path, name.c_str(), port));
    });
}

Owned<QUARNSysInfo> readSystemInfo(const Filer& filer)
{
    return checked([&](QUARNStatus* status) { return Owned(getQUARNSysInfo(status, &filer)); });
}

std::string systemNameOf(const CMPIBroker* broker, const Filer& filer)
{
    return checked([&](CMPIStatus* status) { return Text(encodeSystemName(broker, status, &filer)); })
        .string();
}

// By value, because decodeSystemName gets a writable pointer; host is copied into the returned
// string before systemName is destroyed.
std::string hostInSystemName(const CMPIBroker* broker, std::string systemName)
{
    const char* host = nullptr;
    checked([&](CMPIStatus* status) { decodeSystemName(broker, status, systemName.data(), &host); });
    return host;
}

std::string instanceIdOf(const Filer& filer, const std::string& name, const char* failure)
{
    // On null, Text::string throws with failure as the message, or reports lack of memory when
    // failure is null too.
    return Text(encodeInstanceID(&filer, name.c_str())).string(failure);
}

InstanceId splitInstanceId(std::string instanceId)
{
    const char* host = nullptr;
    const char* name = nullptr;
    unsigned port = 0;
    checked([&](QUARNStatus* status) {
        // A port that the decoder does not set stays 0, which is also managedSystem's default.
        getFilerAndNameFromInstanceId(status, instanceId.data(), &host, &port, &name);
    });
    return {host, port, name};
}

} // namespace quarn
