// The managed storage systems, and the keys that name them.
#pragma once

#include "support/cim.h"
#include "support/records.h"

namespace quarn {

constexpr const char* storageSystemClass = "QUARN_StorageSystem";
constexpr const char* vendorName = "Morvex Inc.";

Records<Filer> managedSystems(const Call& call, Path path);
/// Fails with code 6 when there is none.
Owned<Filer> managedSystem(const Call& call, Path path, const std::string& name, unsigned port = 0);

Owned<QUARNSysInfo> readSystemInfo(const Filer& filer);

std::string systemNameOf(const CMPIBroker* broker, const Filer& filer);
/// The name by which managedSystem finds the storage system that a SystemName stands for.
std::string hostInSystemName(const CMPIBroker* broker, std::string systemName);

/// `failure` is the message when the identifier cannot be made.
std::string instanceIdOf(const Filer& filer, const std::string& name, const char* failure = nullptr);

struct InstanceId {
    std::string host;
    unsigned port;
    std::string name;
};
InstanceId splitInstanceId(std::string instanceId);

} // namespace quarn
