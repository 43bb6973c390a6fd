// The changes to initiator groups. One that fails is undone, as far as the storage system still answers.
#pragma once

#include "support/hardware_ids.h"

namespace quarn::hardware_ids {

/// Cached hardware IDs among the initiators leave the cache.
void addInitiatorsToGroup(const Filer& filer, const std::string& group,
                          const Records<QUARNInitiator>& initiators);

/// An empty group of the type and OS of `like`.
void createGroup(const Filer& filer, const std::string& group, const QUARNInitiator& like);

/// Takes back a createGroup. It reports nothing, since the failure that called for it is the one to tell.
void discardGroup(const Filer& filer, const std::string& group);

} // namespace quarn::hardware_ids
