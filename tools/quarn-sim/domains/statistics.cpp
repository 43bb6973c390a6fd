// Performance counters, and the SNMP objects that show some of them.
//
// Every object has counters without being told: what the table "counters" doesn't state follows from the
// object's name, so that no two read alike and a large lab needs no memory for them.
#include "domain.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace quarn::sim {
namespace {

using Names = std::vector<std::string>;

struct Counter {
    std::string name;
    uint64_t least = 0; ///< Unless stated, it lies between this and twice as much,
    Names parts;        ///< or else is the sum of these.
};
using Counters = std::vector<Counter>;

constexpr uint64_t few = 100;
constexpr uint64_t hits = 400'000'000;
constexpr uint64_t operations = 1'000'000'000;
constexpr uint64_t bytes = uint64_t{1} << 43;

Counters ioCounters(Counters more = {})
{
    more.insert(more.end(), {{"read_ops", operations},
                             {"write_ops", operations},
                             {"other_ops", few},
                             {"total_ops", 0, {"read_ops", "write_ops", "other_ops"}},
                             {"read_data", bytes},
                             {"write_data", bytes}});
    return more;
}

// Each of these gives the instances that have counters: all, or the named one in constant time.

Names theSystem(const Tables&, const std::string* name)
{
    return !name || *name == "system" ? Names{"system"} : Names{};
}

Names keysOf(const Table& table, const std::string* name, bool (*counts)(const Record&))
{
    Names names;
    const auto add = [&](const Record* record) {
        if (record && counts(*record))
            names.push_back(text(*record, table.schema().key));
    };
    if (name)
        add(table.find(*name));
    else
        for (const Record& record : table.records())
            add(&record);
    return names;
}

bool always(const Record&)
{
    return true;
}

bool isOnline(const Record& record)
{
    return text(record, "state") == "online";
}

Names plexes(const Tables& tables, const std::string* name)
{
    const std::string holder = name && !name->empty() ? name->substr(1, name->find('/', 1) - 1) : "";
    Names names;
    for (const std::string& aggregate : keysOf(tables["aggregates"], name ? &holder : nullptr, isOnline))
        for (int i = 0; i < number(tables["aggregates"].get(aggregate), "plex-count"); ++i)
            if (std::string plex = fmt::format("/{}/plex{}", aggregate, i); !name || plex == *name)
                names.push_back(std::move(plex));
    return names;
}

/// Disks go by their UID, which is made from the name unless the lab states one.
Names disks(const Tables& tables, const std::string* uid)
{
    const std::string prefix = "uid:";
    const Table& table = tables["disks"];
    std::string name;
    if (uid && !table.where("disk-uid", *uid).empty())
        name = text(*table.where("disk-uid", *uid).front(), "name");
    else if (uid && uid->starts_with(prefix))
        name = uid->substr(prefix.size());

    Names uids = keysOf(table, uid ? &name : nullptr,
                        [](const Record& disk) { return text(disk, "raid-state") != "broken"; });
    for (std::string& each : uids)
        each = table.get(each).value("disk-uid", prefix + each);
    return uids;
}

struct Object {
    std::string name;
    Counters counters;
    const char* table = nullptr; ///< Its instances are the records of this table that `counts` accepts,
    bool (*counts)(const Record&) = always;
    Names (*list)(const Tables&, const std::string* name) = nullptr; ///< or else come from this.

    Names instances(const Tables& tables, const std::string* wanted) const
    {
        return list ? list(tables, wanted) : keysOf(tables[table], wanted, counts);
    }

    const Counter& counter(const std::string& wanted) const
    {
        const auto found = std::ranges::find(counters, wanted, &Counter::name);
        if (found == counters.end())
            throw Refusal(errors::noSuchObject, fmt::format("No such counter of a {}: {}", name, wanted));
        return *found;
    }
};

const Object objects[] = {
    {.name = "frontend",
     .counters = ioCounters({{"read_hits", hits}, {"write_hits", hits}, {"cpu_idle_time", operations}}),
     .list = theSystem},
    {.name = "backend", .counters = ioCounters(), .list = theSystem},
    {.name = "aggregate", .counters = ioCounters(), .table = "aggregates", .counts = isOnline},
    {.name = "plex", .counters = ioCounters(), .list = plexes},
    {.name = "volume",
     .counters = ioCounters({{"read_blocks", 0, {"read_data"}}, {"write_blocks", 0, {"write_data"}}}),
     .table = "volumes",
     .counts = isOnline},
    {.name = "lun", .counters = ioCounters(), .table = "luns"},
    {.name = "disk",
     .counters = {{"total_transfers",
                   0,
                   {"user-reads", "cp_reads", "guaranteed_reads", "user_writes", "guaranteed_writes"}},
                  {"user-reads", operations},
                  {"cp_reads", few},
                  {"guaranteed_reads", few},
                  {"user_writes", operations},
                  {"guaranteed_writes", few},
                  {"user_read_blocks", bytes >> 10},
                  {"cp_read_blocks", few * 4},
                  {"guaranteed_read_blocks", few * 4},
                  {"user_write_blocks", bytes >> 10},
                  {"guaranteed_write_blocks", few * 4}},
     .list = disks},
    {.name = "interface",
     .counters = {{"in_octets", bytes}, // In the order of the SNMP table's columns.
                  {"in_unicasts", operations},
                  {"in_multicasts", few},
                  {"in_discards", few},
                  {"in_errors", few},
                  {"in_unknown_protocols", few},
                  {"out_octets", bytes},
                  {"out_unicasts", operations},
                  {"out_multicasts", few},
                  {"out_discards", few},
                  {"out_errors", few}},
     .table = "interfaces"},
    {.name = "iscsi-node",
     .counters = {{"login_failures",
                   0,
                   {"other_failures", "authorization_failures", "authentication_failures",
                    "negotiation_failures"}},
                  {"other_failures", few},
                  {"redirects", few},
                  {"authorization_failures", few},
                  {"authentication_failures", few},
                  {"negotiation_failures", few},
                  {"normal_logouts", few},
                  {"other_logouts", few},
                  {"session_failures", 0, {"digest_errors", "connection_timeouts", "format_errors"}},
                  {"digest_errors", few},
                  {"connection_timeouts", few},
                  {"format_errors", few}},
     .table = "iscsi-nodes"},
};

const Object& objectNamed(const std::string& name)
{
    const auto found = std::ranges::find(objects, name, &Object::name);
    if (found == std::end(objects))
        throw Refusal(errors::noSuchObject, "No such performance object: " + name);
    return *found;
}

/// FNV-1a, which unlike std::hash is the same on every machine.
uint64_t hashOf(std::string_view text)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 0x100000001b3;
    return hash;
}

struct Instance {
    const Tables& tables;
    const Object& object;
    std::string name;

    const Json* stated(const std::string& element) const
    {
        for (const Record* record : tables["counters"].where("instance", name))
            if (text(*record, "object") == object.name && record->contains(element))
                return &record->at(element);
        return nullptr;
    }

    uint64_t value(const std::string& counterName) const
    {
        const Counter& counter = object.counter(counterName);
        if (const Json* given = stated(counterName))
            return given->get<uint64_t>();
        if (counter.parts.empty()) {
            const std::string system = text(tables["system-info"].only(), "system-name");
            return counter.least +
                   hashOf(fmt::format("{} {} {} {}", system, object.name, name, counterName)) % counter.least;
        }
        uint64_t sum = 0;
        for (const std::string& part : counter.parts)
            sum += value(part);
        return sum;
    }
};

Record getCounters(const Tables& tables, const Record& arguments)
{
    const Object& object = objectNamed(requiredText(arguments, "object"));
    const std::string wanted = text(arguments, "instance");
    Json rows = Json::array();
    for (const std::string& name :
         object.instances(tables, arguments.contains("instance") ? &wanted : nullptr)) {
        if (object.name == "lun" && !matches(tables["luns"].get(name), pick(arguments, {"serial-number"})))
            continue;
        const Instance instance{tables, object, name};
        const Json* timestamp = instance.stated("timestamp");
        Record row{{"name", name}, {"timestamp", timestamp ? *timestamp : Json(std::time(nullptr))}};
        if (arguments.contains("counter"))
            row[text(arguments, "counter")] = instance.value(text(arguments, "counter"));
        else
            for (const Counter& counter : object.counters)
                row[counter.name] = instance.value(counter.name);
        rows.push_back(std::move(row));
    }
    return {{"instances", {{"instance", std::move(rows)}}}};
}

void addInterfaces(const Tables& tables, SnmpObjects& agent)
{
    const Object& object = objectNamed("interface");
    int row = 0;
    for (const std::string& name : object.instances(tables, nullptr)) {
        ++row;
        int column = 2;
        const auto add = [&](const Json& value) {
            agent.set(fmt::format("{}.1.22.1.2.1.{}.{}", enterpriseArc, column++, row), value);
        };
        add(name);
        for (const Counter& counter : object.counters) {
            const uint64_t value = Instance{tables, object, name}.value(counter.name);
            add(value >> 32);
            add(value & 0xFFFFFFFF);
        }
    }
}

constexpr std::string_view iscsiMib = ".1.3.6.1.3.9999.1";

/// The column of each of a node's counters, below the MIB.
const std::map<std::string, std::string> nodeCounters{
    {"login_failures", "7.1.1.1"},
    {"other_failures", "7.2.1.2"},
    {"redirects", "7.2.1.3"},
    {"authorization_failures", "7.2.1.4"},
    {"authentication_failures", "7.2.1.5"},
    {"negotiation_failures", "7.2.1.6"},
    {"normal_logouts", "7.3.1.1"},
    {"other_logouts", "7.3.1.2"},
    {"session_failures", "2.1.1.10"},
    {"digest_errors", "2.2.1.1"},
    {"connection_timeouts", "2.2.1.2"},
    {"format_errors", "2.2.1.3"},
};

/// The type of a failure is the identifier of the counter that it went into.
std::string failureType(const Record& last, const std::string& element, const std::string& row)
{
    const std::string counter = text(last, element);
    if (counter.empty())
        return "0.0";
    objectNamed("iscsi-node").counter(counter);
    return fmt::format("{}.{}{}", iscsiMib, nodeCounters.at(counter), row);
}

void addNodes(const Tables& tables, SnmpObjects& agent)
{
    const Object& object = objectNamed("iscsi-node");
    const Table& failures = tables["iscsi-last-failures"];
    int count = 0;
    for (const std::string& name : object.instances(tables, nullptr)) {
        const std::string row = fmt::format(".{}", ++count);
        const auto set = [&](const std::string& column, const Json& value) {
            agent.set(fmt::format("{}.{}{}", iscsiMib, column, row), value);
        };
        for (const auto& [counter, column] : nodeCounters)
            set(column, Instance{tables, object, name}.value(counter));

        const Record& last = failures.find(name) ? failures.get(name) : failures.schema().defaults;
        set("7.1.1.2", last["login-time"]);
        set("7.1.1.3", failureType(last, "login-counter", ""));
        set("7.1.1.4", last["login-initiator"]);
        set("7.1.1.5", last["login-address-type"]);
        set("7.1.1.6", last["login-address"]);
        set("2.1.1.11", failureType(last, "session-counter", row));
        set("2.1.1.12", last["session-initiator"]);
    }
}

void addSnmpCounters(const Tables& tables, SnmpObjects& agent)
{
    agent.set(fmt::format("{}.1.2.1.4.0", enterpriseArc),
              Instance{tables, objectNamed("frontend"), "system"}.value("cpu_idle_time"));
    addInterfaces(tables, agent);
    addNodes(tables, agent);
}

Names statableElements()
{
    Names names{"timestamp"};
    for (const Object& object : objects)
        for (const Counter& counter : object.counters)
            names.push_back(counter.name);
    return names;
}

void checkCounters(const Tables& tables, const Record& record)
{
    const Object& object = objectNamed(text(record, "object"));
    const std::string name = text(record, "instance");
    if (object.instances(tables, &name).empty())
        throw Refusal(errors::noSuchObject, fmt::format("No {} {} has counters", object.name, name));
    for (const auto& [element, value] : record.items()) {
        if (element == "object" || element == "instance")
            continue;
        if (element != "timestamp")
            object.counter(element);
        if (!value.is_number_integer() || value < 0)
            throw Refusal(errors::invalidArgument, element + " must be a whole number, and not negative");
    }
}

void checkLastFailures(const Tables& tables, const Record& record)
{
    tables["iscsi-nodes"].get(text(record, "node"));
    for (const char* element : {"login-counter", "session-counter"})
        failureType(record, element, "");
}

const TableSchema statedCounters{
    .name = "counters",
    .required = {"object", "instance"},
    .optional = statableElements(),
    .check = checkCounters,
};

const TableSchema lastFailures{
    .name = "iscsi-last-failures",
    .noun = "iSCSI node",
    .key = "node",
    .optional = {"login-counter", "session-counter"},
    .defaults = {{"login-time", 0},
                 {"login-initiator", ""},
                 {"login-address-type", 1},
                 {"login-address", 0},
                 {"session-initiator", ""}},
    .check = checkLastFailures,
};

const Registration registration({
    .tables = {statedCounters, lastFailures},
    .queries = {{"perf-get-counters", getCounters}},
    .snmp = addSnmpCounters,
});

} // namespace
} // namespace quarn::sim
