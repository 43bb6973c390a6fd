// QUARN_FileExportService: one for each storage system. It changes no share.
#include "support/hosted_service.h"
#include "support/methods.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FileExportService";
constexpr const char* serviceName = "QUARN File Export Service";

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

constexpr Method methodTable[] = {{"CreateExportedShare"},  {"ModifyExportedShare"},
                                  {"ReleaseExportedShare"}, {"AssignPrivilegeToExportedShare"},
                                  {"StartService"},         {"StopService"},
                                  {"RequestStateChange"},   {"ChangeAffectedElementsAssignedSequence"}};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
