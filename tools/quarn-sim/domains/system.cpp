// Identity and SNMP agent.
#include "domain.h"

namespace quarn::sim {
namespace {

Record getSystemInfo(const Tables& tables, const Record&)
{
    return {{"system-info", tables["system-info"].only()}};
}

Record getSnmpStatus(const Tables& tables, const Record&)
{
    return tables["snmp"].only();
}

void checkSnmpObject(const Tables&, const Record& object)
{
    parseOid(text(object, "object-id"));
}

void addSystemGroup(const Tables& tables, SnmpObjects& objects)
{
    objects.set("1.3.6.1.2.1.1.5.0", text(tables["system-info"].only(), "system-name")); // sysName
    objects.set("1.3.6.1.2.1.1.6.0", text(tables["snmp"].only(), "location"));           // sysLocation
}

const TableSchema systemInfo{
    .name = "system-info",
    .required = {"system-name"},
    .defaults = {{"system-id", "0000000001"},
                 {"system-model", "QS-1000"},
                 {"system-revision", "8.1.2"},
                 {"system-serial-number", "000000000001"},
                 {"status", "ok"}},
};

const TableSchema snmp{
    .name = "snmp",
    .optional = {"location"},
};

const TableSchema snmpObjects{
    .name = "snmp-objects",
    .noun = "SNMP object",
    .key = "object-id",
    .required = {"value"},
    .check = checkSnmpObject,
};

const Registration registration({
    .tables = {systemInfo, snmp, snmpObjects},
    .queries =
        {
            {"system-get-info", getSystemInfo},
            {"snmp-status", getSnmpStatus},
        },
    .snmp = addSystemGroup,
});

} // namespace
} // namespace quarn::sim
