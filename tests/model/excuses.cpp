#include "excuses.h"

#include <algorithm>
#include <vector>

namespace quarn::test {
namespace {

struct Row {
    std::string_view className;
    Excuse excuse;
    std::string_view reason;
    std::string_view role;
};

// A row a line, in the order of the class names: {class, excuse, reason} and any role or property meant.
const std::vector<Row> rows = {
    {"QUARN_ConcreteJob", Excuse::NeverExists, "the job associations ask the job service instead"},
    {"QUARN_Location", Excuse::AnyKeyValue, "the position is read from the key, not from the storage system"},
    {"QUARN_PrimordialPoolSATC", Excuse::FewerFrom, "it leads to the default setting only", "Antecedent"},
    {"QUARN_SMIAgentSoftware", Excuse::AnyKeyValue, "a path stays good when the agent is upgraded"},
    {"QUARN_TCPEndpointiSCSIConnection", Excuse::AlwaysSets, "it is a constant", "SourceOrSink"},
    {"QUARN_iSCSISessionConnection", Excuse::AlwaysSets, "it is a constant", "AggregationSequence"},
};

} // namespace

bool isExcused(std::string_view className, Excuse excuse, std::string_view role)
{
    return std::ranges::any_of(rows, [&](const Row& row) {
        return row.className == className && row.excuse == excuse && row.role == role;
    });
}

} // namespace quarn::test
