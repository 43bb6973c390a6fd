#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_ControllerConfigurationService", "Antecedent", "libcontrollerconfigservicecore.so"},
    .b = {"QUARN_ProtocolController", "Dependent", "libprotocolcontrollercore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_ControllerDependency, association)
