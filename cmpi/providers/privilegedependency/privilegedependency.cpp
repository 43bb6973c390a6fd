/*
 * Links the privilege management service, as antecedent, to authorized privileges, with default
 * traversal both ways.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_PrivilegeManagementService", "Antecedent", "libprivilegemanagementservicecore.so"},
    .b = {"QUARN_AuthorizedPrivilege", "Dependent", "libauthorizedprivilegecore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_PrivilegeDependency, association)
