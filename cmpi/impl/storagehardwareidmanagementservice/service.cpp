// QUARN_StorageHardwareIDManagementService: one for each storage system.
#include "service.h"

#include "support/hosted_service.h"

using namespace quarn;
using namespace quarn::hardware_ids;

namespace {

std::string encodeServiceName(const Filer& filer)
{
    return std::string(filer.mHost) + ":StorageHardwareIDManagementService";
}

/// The name from its host on. It is not cut in two, since an IPv6 address has colons of its own.
std::string decodeServiceName(const std::string& name)
{
    const size_t host = name.find_first_not_of(':');
    const size_t colon = name.find(':', host);
    if (colon == name.npos || colon + 1 == name.size())
        throw Error(message(" Invalid Key format"));
    return name.substr(host);
}

Records<HostedService> _exists(Lookup& lookup)
{
    const std::string name = decodeServiceName(lookup.key("Name"));
    if (name != decodeServiceName(encodeServiceName(useHostingSystem(lookup))))
        return {};
    return HostedService{};
}

void getSinglePath(PathBuilder& out, const HostedService&)
{
    out.scopedKeys("Name", encodeServiceName(out.filer()));
}

void getSingleInstance(InstanceBuilder& out, const HostedService&)
{
    describeRunningService(out, className, "Automatic");
    out.setCaptionAndDescription(className);
}

constexpr Library<HostedService> library{
    .className = className,
    .select = oneHostedService,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = serviceEmpties,
    .notFound = "QUARN_StorageHardwareIDManagementService Instance not found",
    .outOfMemory = outOfMemory,
};

const char* gUnsupportedMethods[] = {"CreateGatewayPathID", "StartService", "StopService",
                                     "RequestStateChange", nullptr};

constexpr Method methodTable[] = {
    {"CreateStorageHardwareID", createStorageHardwareID},
    {"DeleteStorageHardwareID", deleteStorageHardwareID},
    {"CreateHardwareIDCollection", createHardwareIDCollection},
    {"AddHardwareIDsToCollection", addHardwareIDsToCollection},
};
constexpr Methods methods{.table = methodTable, .withoutCode = CMPI_badValue};

/// A method that is not supported says so whatever the path names.
uint32_t invoke(const Library<HostedService>& service, const Methods& table, MethodCall& call)
{
    if (isUnsupportedMethod(call.name(), gUnsupportedMethods))
        return MethodNotSupported;
    return invokeOnObject(service, table, call);
}

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT_WITH(library, methods, invoke)
