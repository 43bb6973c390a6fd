// Identity, batteries, tenlets and SNMP agent.
#include "domain.h"

namespace quarn::sim {
namespace {

Record getSystemInfo(const Tables& tables, const Record&)
{
    return {{"system-info", tables["system-info"].only()}};
}

Record getSnmpStatus(const Tables& tables, const Record&)
{
    Record status = tables["snmp"].only();
    status["is-trap-enabled"] = flag(status, "is-trap-enabled");
    return status;
}

Record enableTraps(Tables& tables, const Record&)
{
    const Record enabled{{"is-trap-enabled", true}};
    if (tables["snmp"].update(Record::object(), enabled) == 0)
        tables["snmp"].insert(enabled);
    return {};
}

Record addTrapHost(Tables& tables, const Record& arguments)
{
    const std::string host = requiredText(arguments, "host");
    if (!tables["trap-hosts"].find(host))
        tables["trap-hosts"].insert({{"host", host}});
    return {};
}

Record deleteTrapHost(Tables& tables, const Record& arguments)
{
    const std::string host = requiredText(arguments, "host");
    tables["trap-hosts"].get(host);
    tables["trap-hosts"].erase({{"host", host}});
    return {};
}

void deriveTenlet(const Tables& tables, Record& tenlet)
{
    Json nets = Json::array();
    for (const Json& address : tenlet["nets"])
        nets.push_back(pick(tables["ip-addresses"].get(toText(address)), {"address", "interface"}));
    tenlet["nets"] = {{"net-info", std::move(nets)}};

    Json stores = Json::array();
    for (const Record* store : tables["tenlet-stores"].where("tenlet", text(tenlet, "name")))
        stores.push_back(pick(*store, {"path", "status", "is-etc"}));
    tenlet["stores"] = {{"store-info", std::move(stores)}};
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
    .defaults = {{"is-trap-enabled", false}},
};

const TableSchema trapHosts{.name = "trap-hosts", .noun = "trap host", .key = "host"};

const TableSchema batteries{
    .name = "batteries",
    .noun = "battery",
    .key = "name",
    .defaults = {{"state", "ok"}, {"charge-percent", 100}},
};

const TableSchema tenlets{
    .name = "tenlets",
    .noun = "tenlet",
    .key = "name",
    .required = {"uuid"},
    .defaults = {{"ipspace", "default"}, {"nets", Json::array()}},
    .check =
        [](const Tables& tables, const Record& tenlet) {
            for (const Json& address : tenlet["nets"])
                tables["ip-addresses"].get(toText(address));
        },
};

const TableSchema tenletStores{
    .name = "tenlet-stores",
    .noun = "tenlet's path",
    .key = "path",
    .required = {"tenlet"},
    .defaults = {{"status", "online"}, {"is-etc", false}},
    .check = [](const Tables& tables, const Record& store) { tables["tenlets"].get(text(store, "tenlet")); },
};

const Listing batteryListing{
    .request = "battery-list-info",
    .container = "batteries",
    .record = "battery-info",
    .table = "batteries",
};

const Listing tenletListing{
    .request = "tenlet-list-info",
    .container = "tenlets",
    .record = "tenlet-info",
    .table = "tenlets",
    .derive = deriveTenlet,
};

const TableSchema snmpObjects{
    .name = "snmp-objects",
    .noun = "SNMP object",
    .key = "object-id",
    .required = {"value"},
    .check = checkSnmpObject,
};

const Registration registration({
    .tables = {systemInfo, snmp, snmpObjects, trapHosts, batteries, tenlets, tenletStores},
    .listings = {batteryListing, tenletListing},
    .queries =
        {
            {"system-get-info", getSystemInfo},
            {"snmp-status", getSnmpStatus},
        },
    .commands =
        {
            {"snmp-trap-enable", enableTraps},
            {"snmp-traphost-add", addTrapHost},
            {"snmp-traphost-delete", deleteTrapHost},
        },
    .snmp = addSystemGroup,
});

} // namespace
} // namespace quarn::sim
