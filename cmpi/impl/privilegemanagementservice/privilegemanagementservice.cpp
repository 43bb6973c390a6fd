// QUARN_PrivilegeManagementService: one for each storage system. It supports none of its methods.
#include "support/hosted_service.h"
#include "support/methods.h"

using namespace quarn;

namespace {

constexpr const char* serviceName = "QUARN Privilege Management Service";
constexpr const char* gStartMode = "automatic";

Records<HostedService> _exists(Lookup& lookup)
{
    if (lookup.key("Name") != serviceName)
        return {};
    useHostingSystem(lookup);
    return HostedService{};
}

void getSinglePath(PathBuilder& out, const HostedService&)
{
    out.scopedKeys("Name", serviceName);
}

void getSingleInstance(InstanceBuilder& out, const HostedService&)
{
    describeRunningService(out, serviceName, gStartMode);
}

constexpr Library<HostedService> library{
    .className = "QUARN_PrivilegeManagementService",
    .select = oneHostedService,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = serviceEmpties,
    .notFound = "QUARN_PrivilegeManagementService instance not found",
};

constexpr Method gUnsupportedMethods[] = {
    {"AssignAccess"}, {"RemoveAccess"}, {"ChangeAccess"},       {"ShowAccess"},
    {"StartService"}, {"StopService"},  {"RequestStateChange"},
};

constexpr Methods methods{
    .table = gUnsupportedMethods,
    .unknownMethod = "QUARN_PrivilegeManagementService Method does not exist",
    .withoutCode = CMPI_badValue,
};

uint32_t invokeOnAnyPath(const Library<HostedService>&, const Methods& table, MethodCall& call)
{
    return dispatch(table, call);
}

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT_WITH(library, methods, invokeOnAnyPath)
