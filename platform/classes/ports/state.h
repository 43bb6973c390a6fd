// How a port, an endpoint or a node shows whether it works.
#pragma once

#include "support/builders.h"

namespace quarn {

/// One that was switched off is stopped, but healthy.
inline void setState(InstanceBuilder& out, bool enabled, bool linkUp = true)
{
    const bool failed = enabled && !linkUp;
    const OperationalStatus running = failed ? OperationalStatus::Error : OperationalStatus::Ok;
    out.setArray("OperationalStatus", {enabled ? running : OperationalStatus::Stopped});
    out.set("HealthState", failed ? HealthState::MajorFailure : HealthState::Ok);
    out.set("EnabledState", enabled ? EnabledState::Enabled : EnabledState::Disabled);
    out.set("EnabledDefault", EnabledState::Enabled);
    out.set("RequestedState", RequestedState::NotApplicable);
}

/// Whether setState shows the same for two interfaces or addresses.
template <class Record>
bool sameLinkState(const Record& a, const Record& b)
{
    return a.mEnabled == b.mEnabled && (!a.mEnabled || a.mLinkUp == b.mLinkUp);
}

} // namespace quarn
