// QUARN_FSQuotaManagementService: one for each storage system. It changes no quota.
#include "support/hosted_service.h"
#include "support/methods.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FSQuotaManagementService";
constexpr const char* serviceName = "QUARN Quota Management Service";

void properties(InstanceBuilder& out, const QUARNSysInfo&)
{
    describeRunningService(out, serviceName, "Automatic");
    out.setCaptionAndDescription(className);
}

constexpr Library<QUARNSysInfo> library{
    .className = className,
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.scopedKeys("Name", serviceName); },
    .properties = properties,
};

constexpr Method methodTable[] = {
    {"StartService"}, {"StopService"}, {"RequestStateChange"}, {"ChangeAffectedElementsAssignedSequence"}};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
