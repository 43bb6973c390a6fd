#include "support/hosted_service.h"

namespace quarn {

Records<HostedService> oneHostedService(const Query&)
{
    return HostedService{};
}

const Filer& useHostingSystem(Lookup& lookup)
{
    return lookup.useSystem(hostInSystemName(lookup.broker(), lookup.key("SystemName")));
}

void describeRunningService(InstanceBuilder& out, const char* elementName, const char* startMode)
{
    out.set("ElementName", elementName);
    out.set("StartMode", startMode);
    out.set("Started", true);
    out.setNotSwitchable();
}

} // namespace quarn
