// The iSCSI target: nodes, portals, sessions and connections, and the MIB that shows them.
#include "domain.h"

#include <fmt/format.h>

namespace quarn::sim {
namespace {

constexpr const char* tag = "tpgroup-tag";

using Columns = std::initializer_list<std::pair<int, const char*>>;

/// Every table of the MIB is indexed by the instance first, and there is only one.
void addRow(SnmpObjects& objects, int table, const std::string& index, const Record& row, Columns columns)
{
    for (const auto& [column, element] : columns) {
        const Json& value = row.at(element);
        objects.set(fmt::format("1.3.6.1.3.9999.1.{}.1.1.{}.1{}", table, column, index),
                    value.is_boolean() ? Json(value.get<bool>() ? 1 : 0) : value);
    }
}

Record joined(Record row, const Record& more)
{
    row.update(more);
    return row;
}

void addInstance(const Tables& tables, SnmpObjects& objects)
{
    const Record row{{"version", 0},
                     {"methods", "none,chap"},
                     {"portals", tables["iscsi-portals"].records().size()},
                     {"nodes", tables["iscsi-nodes"].records().size()},
                     {"sessions", tables["iscsi-sessions"].records().size()}};
    addRow(objects, 2, "", row,
           {{3, "version"}, {4, "version"}, {5, "methods"}, {7, "portals"}, {8, "nodes"}, {9, "sessions"}});
}

void addPortals(const Tables& tables, SnmpObjects& objects)
{
    size_t count = 0;
    for (const Record& portal : tables["iscsi-portals"].records()) {
        const std::string index = fmt::format(".{}", ++count);
        const Record row = joined(portal, tables["iscsi-tpgroups"].get(text(portal, tag)));
        addRow(objects, 4, index, row,
               {{1, "port"},
                {2, tag},
                {3, "address"},
                {4, "state"},
                {5, "max-receive-segment"},
                {6, "header-digest"},
                {7, "data-digest"},
                {8, "markers"},
                {9, "authentication"}});
    }
}

void addNodes(const Tables& tables, SnmpObjects& objects)
{
    size_t count = 0;
    for (const Record& node : tables["iscsi-nodes"].records())
        addRow(objects, 6, fmt::format(".{}", ++count), node,
               {{2, "name"},
                {3, "alias"},
                {4, "state"},
                {6, "initial-r2t"},
                {7, "immediate-data"},
                {8, "max-outstanding-r2t"},
                {9, "first-burst-length"},
                {10, "max-burst-length"},
                {11, "max-connections"},
                {12, "data-sequence-in-order"},
                {13, "data-pdu-in-order"},
                {14, "time-to-wait"},
                {15, "time-to-retain"},
                {16, "error-recovery-level"}});
}

/// A connection takes what it does not state from the group of its portal.
void addConnection(const Tables& tables, SnmpObjects& objects, const std::string& index,
                   const Record& connection)
{
    const Record& portal = tables["iscsi-portals"].get(text(connection, "portal"));
    const Record group = joined(tables["iscsi-tpgroups"].get(text(portal, tag)), portal);
    addRow(objects, 12, index, joined(group, connection),
           {{2, "cid"},
            {3, "tsih"},
            {5, "address"},
            {7, "port"},
            {9, "remote-address"},
            {10, "remote-port"},
            {11, "max-receive-segment"},
            {12, "max-transmit-segment"},
            {13, "header-digest"},
            {14, "data-digest"},
            {15, "markers"},
            {16, "markers"},
            {17, "authentication"},
            {18, "mutual-authentication"},
            {19, "version"}});
}

/// Sessions are those of the first node, and take from it what they do not state.
void addSessions(const Tables& tables, SnmpObjects& objects)
{
    const auto& nodes = tables["iscsi-nodes"].records();
    if (nodes.empty())
        return;
    size_t count = 0;
    for (const Record& session : tables["iscsi-sessions"].records()) {
        const std::string index = fmt::format(".1.{}", ++count);
        const auto connections = tables["iscsi-connections"].where("tsih", text(session, "tsih"));
        Record row = joined(nodes.front(), session);
        row["connections"] = connections.size();
        row["type"] = flag(session, "discovery") ? 2 : 1;
        addRow(objects, 11, index, row,
               {{4, "initiator-name"},
                {5, "name"},
                {6, "tsih"},
                {7, "isid"},
                {10, "initial-r2t"},
                {11, "immediate-data"},
                {12, "type"},
                {13, "max-outstanding-r2t"},
                {14, "first-burst-length"},
                {15, "max-burst-length"},
                {16, "connections"},
                {18, "data-sequence-in-order"},
                {19, "data-pdu-in-order"},
                {20, "error-recovery-level"},
                {21, tag}});
        for (size_t i = 0; i < connections.size(); ++i)
            addConnection(tables, objects, fmt::format("{}.{}", index, i + 1), *connections[i]);
    }
}

void addMib(const Tables& tables, SnmpObjects& objects)
{
    for (const SnmpSource add : {addInstance, addPortals, addNodes, addSessions})
        add(tables, objects);
}

Record getVersion(const Tables& tables, const Record&)
{
    return {{"version", text(tables["system-info"].only(), "system-revision")}};
}

Record listGroups(const Tables& tables, const Record&)
{
    Json groups = Json::array();
    for (const Record& group : tables["iscsi-tpgroups"].records())
        groups.push_back(pick(group, {"tpgroup-name", tag}));
    return {{"iscsi-tpgroup-list-info", std::move(groups)}};
}

void checkGroup(const Tables& tables, const Record& record)
{
    tables["iscsi-tpgroups"].get(text(record, tag));
}

void checkPortal(const Tables& tables, const Record& portal)
{
    checkGroup(tables, portal);
    tables["ip-addresses"].get(text(portal, "address"));
    for (const Record* other : tables["iscsi-portals"].where("port", text(portal, "port")))
        if (text(*other, tag) != text(portal, tag))
            throw Refusal(errors::inUse, "Another portal group has the port " + text(portal, "port"));
}

void checkConnection(const Tables& tables, const Record& connection)
{
    const Record& session = tables["iscsi-sessions"].get(text(connection, "tsih"));
    const Record& portal = tables["iscsi-portals"].get(text(connection, "portal"));
    if (text(session, tag) != text(portal, tag))
        throw Refusal(errors::invalidArgument, "The portal is not in the session's portal group");
}

const TableSchema nodes{
    .name = "iscsi-nodes",
    .noun = "iSCSI node",
    .key = "name",
    .defaults = {{"alias", ""},
                 {"state", "online"},
                 {"initial-r2t", true},
                 {"immediate-data", true},
                 {"max-outstanding-r2t", 1},
                 {"first-burst-length", 65536},
                 {"max-burst-length", 262144},
                 {"max-connections", 1},
                 {"data-sequence-in-order", true},
                 {"data-pdu-in-order", true},
                 {"time-to-wait", 2},
                 {"time-to-retain", 20},
                 {"error-recovery-level", 0}},
};

const TableSchema groups{
    .name = "iscsi-tpgroups",
    .noun = "portal group",
    .key = tag,
    .required = {"tpgroup-name"},
    .defaults = {{"max-receive-segment", 65536},
                 {"header-digest", "none"},
                 {"data-digest", "none"},
                 {"markers", false},
                 {"authentication", "none"}},
};

const TableSchema portals{
    .name = "iscsi-portals",
    .noun = "portal",
    .key = "name",
    .required = {"address", tag},
    .defaults = {{"port", 3260}, {"state", "online"}},
    .check = checkPortal,
};

const TableSchema sessions{
    .name = "iscsi-sessions",
    .noun = "iSCSI session",
    .key = "tsih",
    .required = {"isid", "initiator-name", tag},
    .optional = {"initial-r2t", "immediate-data", "max-outstanding-r2t", "first-burst-length",
                 "max-burst-length", "data-sequence-in-order", "data-pdu-in-order", "error-recovery-level"},
    .defaults = {{"discovery", false}},
    .check = checkGroup,
};

const TableSchema connections{
    .name = "iscsi-connections",
    .required = {"tsih", "portal", "remote-address", "remote-port"},
    .optional = {"header-digest", "data-digest"},
    .defaults = {{"cid", 0},
                 {"max-transmit-segment", 8192},
                 {"mutual-authentication", false},
                 {"version", 0}},
    .check = checkConnection,
};

const Registration registration({
    .tables = {nodes, groups, portals, sessions, connections},
    .queries =
        {
            {"system-get-version", getVersion},
            {"iscsi-tpgroup-list-info", listGroups},
        },
    .snmp = addMib,
});

} // namespace
} // namespace quarn::sim
