// What a file in domains/ adds to every storage system.
#pragma once

#include "snmp_objects.h"
#include "table.h"

namespace quarn::sim {

/// A request that lists records, filtered by its arguments. They are computed once after each change.
struct Listing {
    std::string request;
    std::string container;
    std::string record;
    /// Where the records come from: a table, or else a function.
    std::string table;
    std::vector<Record> (*rows)(const Tables&) = nullptr;
    /// Turns a copy of a record into what is sent.
    void (*derive)(const Tables&, Record&) = nullptr;
};

/// A request that only reads, side by side with others. It returns the elements of the reply.
struct Query {
    std::string request;
    Record (*answer)(const Tables&, const Record& arguments);
};

/// A request that may change the tables, and runs alone. Nothing is rolled back: refuse first, then change.
struct Command {
    std::string request;
    Record (*run)(Tables&, const Record& arguments);
};

/// What a storage system does by itself. It is brought up to date before each request.
struct Process {
    bool (*isDue)(const Tables&);
    void (*advance)(Tables&);
};

using SnmpSource = void (*)(const Tables&, SnmpObjects&);

struct Domain {
    std::vector<TableSchema> tables;
    std::vector<Listing> listings;
    std::vector<Query> queries;
    std::vector<Command> commands;
    SnmpSource snmp = nullptr;
    std::vector<Process> processes;
};

/// A domain file defines one of these, so no list of domains has to be kept.
struct Registration {
    explicit Registration(const Domain& domain);
};

/// All the domains together, by table and request name.
struct Catalogue {
    std::map<std::string, TableSchema> tables;
    std::map<std::string, Listing> listings;
    std::map<std::string, Query> queries;
    std::map<std::string, Command> commands;
    std::vector<SnmpSource> snmpSources;
    std::vector<Process> processes;
};

const Catalogue& catalogue();

} // namespace quarn::sim
