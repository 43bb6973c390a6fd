#include "snmp_reading.h"

#include "text.h"

#include <fmt/format.h>

#include <algorithm>

namespace quarn::storage {
namespace {

/// The column and the row's index.
std::vector<uint32_t> positionOf(const Node& object, const std::string& entry)
{
    const std::string_view oid = object.text("object-id");
    std::vector<uint32_t> position;
    for (size_t at = entry.size(); at < oid.size();) {
        const size_t end = std::min(oid.find('.', at + 1), oid.size());
        const auto number = parseNumber<uint32_t>(oid.substr(at + 1, end - at - 1));
        if (!number || oid[at] != '.')
            object.fail(fmt::format("{} is no object identifier", oid));
        position.push_back(*number);
        at = end;
    }
    if (!oid.starts_with(entry) || position.size() < 2)
        object.fail(fmt::format("{} is no cell of the table {}", oid, entry));
    return position;
}

} // namespace

std::string snmpText(const KURIServer& server, const std::string& oid)
{
    return exchange(server, "snmp-get", {{"object-id", oid.c_str()}})->results().text("value");
}

uint64_t snmpNumber(const KURIServer& server, const std::string& oid)
{
    return exchange(server, "snmp-get", {{"object-id", oid.c_str()}})->results().number("value");
}

const Node& SnmpRow::cell(uint32_t column) const
{
    const auto found = cells.find(column);
    if (found == cells.end())
        reply->results().fail(fmt::format("row {} has no column {}", fmt::join(index, "."), column));
    return found->second;
}

std::vector<SnmpRow> readSnmpTable(const KURIServer& server, const std::string& entry,
                                   const std::string& rowPrefix)
{
    const auto reply =
        exchange(server, "snmp-get-subtree", {{"object-id", entry.c_str()}, {"row", rowPrefix.c_str()}});
    std::map<std::vector<uint32_t>, std::map<uint32_t, Node>> cellsByIndex;
    for (const Node& object : reply->records("objects")) {
        const std::vector<uint32_t> position = positionOf(object, entry);
        cellsByIndex[{position.begin() + 1, position.end()}].emplace(position.front(), object);
    }
    std::vector<SnmpRow> rows;
    rows.reserve(cellsByIndex.size());
    for (auto& [index, cells] : cellsByIndex)
        rows.push_back({reply, index, std::move(cells)});
    return rows;
}

} // namespace quarn::storage
