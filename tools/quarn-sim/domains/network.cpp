// Ethernet interfaces and their IP addresses.
#include "domain.h"

#include <fmt/format.h>

namespace quarn::sim {
namespace {

std::vector<Record> listInterfaces(const Tables& tables)
{
    std::vector<Record> rows;
    for (Record row : tables["interfaces"].records()) {
        Json addresses = Json::array();
        for (const Record* address : tables["ip-addresses"].where("interface", text(row, "name")))
            addresses.push_back(pick(*address, {"address", "netmask"}));
        row["addresses"] = {{"address-info", std::move(addresses)}};
        row["index"] = rows.size() + 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

void addInterfaceTable(const Tables& tables, SnmpObjects& objects)
{
    constexpr std::pair<int, const char*> columns[] = {
        {1, "index"}, {2, "name"}, {4, "mtu"}, {6, "mac-address"}, {7, "admin-status"}, {8, "link-status"}};
    for (const Record& row : listInterfaces(tables))
        for (const auto& [column, element] : columns)
            objects.set(fmt::format("1.3.6.1.2.1.2.2.1.{}.{}", column, number(row, "index")), row[element]);
}

const TableSchema interfaces{
    .name = "interfaces",
    .noun = "network interface",
    .key = "name",
    .required = {"mac-address"},
    .defaults = {{"admin-status", "up"},
                 {"link-status", "up"},
                 {"speed", 1'000'000'000},
                 {"max-speed", 1'000'000'000},
                 {"mtu", 1500},
                 {"full-duplex", true},
                 {"auto-negotiate", true}},
};

const TableSchema addresses{
    .name = "ip-addresses",
    .noun = "IP address",
    .key = "address",
    .required = {"interface"},
    .defaults = {{"netmask", "255.255.255.0"}},
    .check = [](const Tables& tables,
                const Record& row) { tables["interfaces"].get(text(row, "interface")); },
};

const Listing interfaceListing{
    .request = "net-interface-list-info",
    .container = "interfaces",
    .record = "interface-info",
    .rows = listInterfaces,
};

const Registration registration({
    .tables = {interfaces, addresses},
    .listings = {interfaceListing},
    .snmp = addInterfaceTable,
});

} // namespace
} // namespace quarn::sim
