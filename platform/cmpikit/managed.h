#pragma once

#include "support/records.h"

namespace quarn::kit {

/// None when the settings have no storage system with that identifier.
Owned<Filer> filerWithId(const std::string& id);

} // namespace quarn::kit
