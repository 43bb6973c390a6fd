/*
 * Turns a TOML text into the storage systems it describes, or throws an error that names the file
 * and, where known, the line. Each top-level table is one system, except [generate], which stands
 * for a number of made-up ones. Within a system, plain values set the access data, while tables
 * and arrays hold records. The record tables reject bad data with a Refusal, to which blame adds
 * the position of the TOML node at hand.
 */
#include "lab_file.h"

#include "generate.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <arpa/inet.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quarn::sim {
namespace {

[[noreturn]] void fail(const toml::source_region& where, std::string_view problem)
{
    const std::string file = where.path ? *where.path : "lab";
    if (where.begin.line == 0)
        throw std::runtime_error(fmt::format("{}: {}", file, problem));
    throw std::runtime_error(fmt::format("{}:{}: {}", file, where.begin.line, problem));
}

/// Runs a step, and lays a refusal at the door of `node`.
template <typename Step>
void blame(const toml::node& node, Step step)
{
    // Only a Refusal is caught. What fail throws passes through, so that in nested calls the
    // innermost node, the most exact place, is the one reported.
    try {
        step();
    } catch (const Refusal& refusal) {
        fail(node.source(), refusal.what());
    }
}

// Recurses through tables and arrays. Fractions, dates and times are refused, at the line of the
// inner value and not of the record around it.
Json toJson(const toml::node& node)
{
    if (const toml::table* table = node.as_table()) {
        Json object = Json::object();
        for (const auto& [key, value] : *table)
            object[std::string(key)] = toJson(value);
        return object;
    }
    if (const toml::array* array = node.as_array()) {
        Json values = Json::array();
        for (const toml::node& value : *array)
            values.push_back(toJson(value));
        return values;
    }
    if (node.is_string())
        return node.as_string()->get();
    if (node.is_integer())
        return node.as_integer()->get();
    if (node.is_boolean())
        return node.as_boolean()->get();
    fail(node.source(), "Expected a text, a whole number, true or false");
}

// A value of another type counts as empty and gets the same message: user = 5 is refused, not
// converted to "5".
std::string readText(const toml::node& node)
{
    std::string value = node.value_exact<std::string>().value_or("");
    if (value.empty())
        fail(node.source(), "Expected a text that is not empty");
    return value;
}

// Both limits are allowed. The comparison is made in 64 bits before narrowing, so 4294967297 is
// refused and does not wrap round to 1.
int readNumber(const toml::node& node, int least, int most)
{
    const auto value = node.value_exact<int64_t>();
    if (!value || *value < least || *value > most)
        fail(node.source(), fmt::format("Expected a number from {} to {}", least, most));
    return static_cast<int>(*value);
}

bool readIsHttps(const toml::node& node)
{
    const std::string transport = readText(node);
    if (transport != "http" && transport != "https")
        fail(node.source(), R"(The transport is "http" or "https")");
    return transport == "https";
}

std::string readLoopbackAddress(const toml::node& node)
{
    std::string host = readText(node);
    in_addr address{};
    // inet_pton demands all four parts, so 127.1 is refused, and so is a name such as localhost.
    if (inet_pton(AF_INET, host.c_str(), &address) != 1 || !host.starts_with("127."))
        fail(node.source(), "The host must be a loopback address, 127.x.x.x");
    return host;
}

void readAccessKey(Access& access, std::string_view key, const toml::node& value)
{
    if (key == "host")
        access.host = readLoopbackAddress(value);
    else if (key == "port")
        access.port = static_cast<uint16_t>(readNumber(value, 1, UINT16_MAX));
    else if (key == "transport")
        access.https = readIsHttps(value);
    else if (key == "user")
        access.user = readText(value);
    else if (key == "password")
        access.password = readText(value);
    else
        fail(value.source(), fmt::format("{} is no key of a storage system", key));
}

/// A table of one record may be written [NAME.TABLE].
std::vector<const toml::table*> recordsOf(const toml::node& node)
{
    // The node must be a table or an array, since as_array gives null for anything else.
    // readSystem takes out the plain values beforehand.
    if (node.is_table())
        return {node.as_table()};
    std::vector<const toml::table*> records;
    for (const toml::node& element : *node.as_array()) {
        if (!element.is_table())
            fail(element.source(), "Expected a record");
        records.push_back(element.as_table());
    }
    return records;
}

void fillTable(Table& table, const toml::node& node)
{
    for (const toml::table* record : recordsOf(node)) {
        // Each element is tried by itself first, so that a bad one is reported at its own line.
        // What only the insertion of the whole record reveals is reported at the record's.
        for (const auto& entry : *record)
            blame(entry.second, [&] { table.checkElement(std::string(entry.first), toJson(entry.second)); });
        blame(*record, [&] { table.insert(toJson(*record)); });
    }
}

void checkTable(const Tables& tables, const Table& table, const toml::node& node)
{
    if (!table.schema().check)
        return;
    // Walks the stored records and their sources in step. This needs a table that holds just this
    // node's records, in the same order.
    auto record = table.records().begin();
    for (const toml::table* source : recordsOf(node))
        blame(*source, [&] { table.schema().check(tables, *record++); });
}

// The parameter is unsigned because isalnum is undefined for the negative values that a plain char
// may have for bytes above 127.
bool isNameCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
}

LabSystem readSystem(const std::string& name, const toml::table& section)
{
    if (name.empty() || !std::ranges::all_of(name, isNameCharacter))
        fail(section.source(), "The name of a storage system is made of letters, digits, '-', '_' and '.'");

    LabSystem system{.access = {.name = name}};
    std::map<std::string, const toml::node*> tables;
    for (const auto& [key, value] : section) {
        if (value.is_value())
            readAccessKey(system.access, key, value);
        else
            tables.emplace(key, &value);
    }
    // All tables are filled before the first is checked, because a check is given the whole set
    // and may look into another table.
    for (const auto& table : tables)
        blame(*table.second, [&] { fillTable(system.tables[table.first], *table.second); });
    for (const auto& [table, node] : tables)
        checkTable(system.tables, system.tables[table], *node);

    // Comes after the checks, which expect a source in the file for each record. A system whose
    // table is left out or empty gets one record with its name.
    if (system.tables["system-info"].records().empty())
        system.tables["system-info"].insert({{"system-name", name}});
    return system;
}

// Keys left out keep the defaults of LabSize. The limit for mapped is read from luns directly, so
// the order of the keys does not matter: with luns = 8 it may be 0 to 8, and without luns only 0.
LabSize readSize(const toml::table& section)
{
    constexpr int most = 10'000'000;
    LabSize size;
    for (const auto& [key, value] : section) {
        if (key == "systems")
            size.systems = readNumber(value, 1, LabSize::mostSystems);
        else if (key == "volumes")
            size.volumes = readNumber(value, 1, most);
        else if (key == "luns")
            size.luns = readNumber(value, 0, most);
        else if (key == "mapped")
            size.mapped = readNumber(value, 0, section["luns"].value_or(0));
        else if (key == "transport")
            size.https = readIsHttps(value);
        else
            fail(value.source(), fmt::format("{} is no key of [generate]", key.str()));
    }
    return size;
}

// Gives errors of syntax the same form as other mistakes, file and line before the problem.
toml::table parse(const std::string& text, const std::string& file)
{
    try {
        return toml::parse(text, file);
    } catch (const toml::parse_error& error) {
        fail(error.source(), error.description());
    }
}

} // namespace

std::string readLabText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LabSystems readLab(const std::string& file)
{
    return readLab(readLabText(file), file);
}

LabSystems readLab(const std::string& text, const std::string& file)
{
    const toml::table document = parse(text, file);
    // A toml::table iterates by name, so the names are sorted by line to restore the order of the
    // file. The multimap keeps both of two names that share a line.
    std::multimap<toml::source_index, std::string> namesByLine;
    for (const auto& [key, value] : document) {
        if (!value.is_table())
            fail(value.source(), "Expected a storage system, written [NAME]");
        namesByLine.emplace(value.source().begin.line, key);
    }

    LabSystems systems;
    for (const auto& [line, name] : namesByLine) {
        const toml::table& section = *document[name].as_table();
        // The made-up systems take the place of this section among the others, so no single system
        // can be called "generate".
        if (name == "generate")
            generateSystems(readSize(section), systems);
        else
            systems.push_back(readSystem(name, section));
    }
    return systems;
}

} // namespace quarn::sim
