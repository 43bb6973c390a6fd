// QUARN_SMIAgentSoftware: this agent. It belongs to no storage system.
#include "support/library.h"

using namespace quarn;

namespace {

struct Agent {
    std::string version;
};

Agent readAgent(const CMPIBroker* broker)
{
    CMPIStatus status;
    return {Text(getSMISAgentVersionString(broker, &status))
                .string("QUARN_SMIAgentSoftware Version string is NULL")};
}

Records<Agent> selectAgent(const Query& query)
{
    return readAgent(query.broker());
}

/// Any InstanceID will do, so that a path stays good when the agent is upgraded.
Records<Agent> _exists(Lookup& lookup)
{
    lookup.key("InstanceID");
    return readAgent(lookup.broker());
}

void getObjectPath(PathBuilder& out, const Agent& agent)
{
    out.key("InstanceID", "QUARN:" + agent.version);
}

void getSingleInstance(InstanceBuilder& out, const Agent& agent)
{
    out.set("Name", "Data QUARN SMI-S Agent");
    out.set("VersionString", agent.version);
    out.set("Manufacturer", vendorName);
    out.setArray("Classifications", {SoftwareClassification::Instrumentation});
}

constexpr Library<Agent> library{
    .className = "QUARN_SMIAgentSoftware",
    .select = selectAgent,
    .find = _exists,
    .keys = getObjectPath,
    .properties = getSingleInstance,
    .notFound = "QUARN_SMIAgentSoftware No such instance",
    .outOfMemory = "QUARN_SMIAgentSoftware Unable to allocate instanceID memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
