// Reading hardware IDs, their collections and their privileges. A filter that is left out selects everything.
#pragma once

#include "support/records.h"
#include "wbemquarni/initiator.h"

namespace quarn {

struct InitiatorQuery {
    const char* group = nullptr; ///< Without one, cached hardware IDs are included.
    const char* name = nullptr;
    const char* os = nullptr;
};
Records<QUARNInitiator> readInitiators(const Filer& filer, const InitiatorQuery& query);

Records<QUARNIGroup> readGroups(const Filer& filer, const char* name = nullptr,
                                const char* initiator = nullptr);

/// The parts of an authorized privilege's InstanceID.
struct PrivilegeId {
    std::string host;
    unsigned port;
    std::string group;
    std::string initiator;
};
PrivilegeId splitPrivilegeId(std::string instanceId);

} // namespace quarn
