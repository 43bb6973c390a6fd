// Cluster failover.
#include "domain.h"

namespace quarn::sim {
namespace {

Record getFailoverStatus(const Tables& tables, const Record&)
{
    const Table& table = tables["failover"];
    return table.records().empty() ? table.schema().defaults : table.only();
}

const TableSchema failover{
    .name = "failover",
    .defaults = {{"state", "disabled"}},
};

const Registration registration({
    .tables = {failover},
    .queries = {{"cf-status", getFailoverStatus}},
});

} // namespace
} // namespace quarn::sim
