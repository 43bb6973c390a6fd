/*
 * Links Fibre Channel protocol controllers to SCSI endpoints. From an endpoint the controller type
 * alone is asked for, with no key, while from a controller the default traversal applies.
 */
#include "filters/masking.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromFCPEndpoint(const Traversal& from)
{
    return from.ask(CONTROLLER_TYPE_FC);
}

constexpr Association association{
    .a = {"QUARN_SCSIFCProtocolController", "ManagedElement", "libscsifcprotocolcontrollercore.so"},
    .b = {"QUARN_SCSIFCProtocolEndpoint", "AvailableSAP", "libscsifcprotocolendpointcore.so",
          fromFCPEndpoint},
    .walk = Walk::StopAtFailure,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_SCSIFCEndpointForController, association)
