// QUARN_ControllerConfigurationService: one for each storage system. It supports none of its methods.
#include "support/hosted_service.h"
#include "support/methods.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_ControllerConfigurationService";
constexpr const char* serviceName = "QUARN Controller Configuration Service";

constexpr Library<QUARNSysInfo> library{
    .className = className,
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.scopedKeys("Name", serviceName); },
    .properties =
        [](InstanceBuilder& out, const QUARNSysInfo&) {
            describeRunningService(out, serviceName, "Automatic");
            out.setCaptionAndDescription(className);
        },
};

constexpr Method methodTable[] = {
    {"CreateProtocolControllerWithPorts"},
    {"DeleteProtocolController"},
    {"AttachDevice"},
    {"DetachDevice"},
    {"ExposePaths"},
    {"HidePaths"},
    {"ExposeDefaultLUs"},
    {"HideDefaultLUs"},
    {"ExposePathsWithNameAndHostType"},
    {"StartService"},
    {"StopService"},
    {"ChangeAffectedElementsAssignedSequence"},
    {"RequestStateChange"},
};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
