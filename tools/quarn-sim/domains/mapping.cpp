// Target adapters, and the mappings of one LUN.
#include "domain.h"

namespace quarn::sim {
namespace {

Record listLunMaps(const Tables& tables, const Record& arguments)
{
    const std::string path = requiredText(arguments, "path");
    tables["luns"].get(path);
    Json groups = Json::array();
    for (const Record* map : tables["lun-maps"].where("path", path))
        groups.push_back(pick(*map, {"initiator-group-name", "lun-id"}));
    return {{"initiator-groups", {{"initiator-group-info", std::move(groups)}}}};
}

Record getNodeName(const Tables& tables, const Record&)
{
    return {{"node-name", text(tables["fcp"].only(), "node-name")}};
}

/// The argument `byKey` asks for one adapter by its name; any other is an ordinary filter.
Json adaptersOf(const Table& table, Record filters, const char* byKey)
{
    if (filters.contains(byKey)) {
        filters[table.schema().key] = text(filters, byKey);
        filters.erase(byKey);
    }
    Json adapters = Json::array();
    for (const Record& adapter : table.records())
        if (matches(adapter, filters))
            adapters.push_back(adapter);
    return adapters;
}

Record listFcAdapters(const Tables& tables, const Record& arguments)
{
    const Json adapters = adaptersOf(tables["fcp-adapters"], arguments, "fcp-adapter");
    return {{"fcp-config-adapters", {{"fcp-config-adapter-info", adapters}}}};
}

Record listIscsiAdapters(const Tables& tables, const Record& arguments)
{
    const Json adapters = adaptersOf(tables["iscsi-adapters"], arguments, "iscsi-adapter");
    return {{"iscsi-config-adapters", {{"iscsi-config-adapter-info", adapters}}}};
}

const TableSchema fcNode{
    .name = "fcp",
    .optional = {"node-name"},
};

const TableSchema fcAdapters{
    .name = "fcp-adapters",
    .noun = "FC target adapter",
    .key = "adapter",
    .required = {"port-name"},
    .defaults = {{"state", "online"},
                 {"topology", "fabric"},
                 {"speed", 8'000'000'000},
                 {"max-speed", 8'000'000'000}},
};

const TableSchema iscsiAdapters{
    .name = "iscsi-adapters",
    .noun = "iSCSI target adapter",
    .key = "name",
    .defaults = {{"state", "online"}},
};

const Registration registration({
    .tables = {fcNode, fcAdapters, iscsiAdapters},
    .queries =
        {
            {"lun-map-list-info", listLunMaps},
            {"fcp-node-get-name", getNodeName},
            {"fcp-adapter-list-info", listFcAdapters},
            {"iscsi-adapter-list-info", listIscsiAdapters},
        },
});

} // namespace
} // namespace quarn::sim
