// QUARN_AuthorizedSubject: the hardware ID that a privilege is granted to.
#include "filters/masking.h"
#include "support/hardware_ids.h"
#include "support/polling_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromPrivilege(const Traversal& from)
{
    return from.ask(HARDWAREID_FILTER_NAME, splitPrivilegeId(from.key("InstanceID")).initiator);
}

CMPIArray* fromHardwareID(const Traversal& from)
{
    return from.ask(from.nameInInstanceId());
}

constexpr Association association{
    .a = {"QUARN_AuthorizedPrivilege", "Privilege", "libauthorizedprivilegecore.so", fromPrivilege},
    .b = {"QUARN_StorageHardwareID", "PrivilegedElement", "libstoragehardwareidcore.so", fromHardwareID},
    .enumerated = Side::B,
    .walk = Walk::StopAtFailure,
    .reading = {.notFound = "QUARN_AuthorizedSubjectInstance not found", .checkedFirst = Side::B},
    .references = Flow::Own,
    .associators = Flow::Own,
    .missingMutexLog = {.id = "QUARN_AuthorizedSubject", .secondId = "QUARN_AuthorizedSubject initProvider"},
};

constexpr const char* instanceId[] = {"InstanceID"};
constexpr Polling polling{.antecedentKeys = instanceId, .dependentKeys = instanceId};

} // namespace

QUARN_POLLING_PROVIDER(QUARN_AuthorizedSubject, association, polling)
