/*
 * Gathers what the domains declare into one Catalogue. Constructing a Registration copies its
 * Domain in, and catalogue gives read-only access to the sum, which is complete once the static
 * objects of the program have been constructed.
 */
#include "domain.h"

namespace quarn::sim {
namespace {

Catalogue& registered()
{
    // Local to the function, so that it exists at first use: static objects in different files are
    // constructed in no fixed order.
    static Catalogue all;
    return all;
}

template <typename Entry>
void add(std::map<std::string, Entry>& entries, const std::string& name, const Entry& entry)
{
    // emplace leaves an existing entry alone and reports false. Thrown while a static Registration
    // is being constructed, the exception ends the program at start-up.
    if (!entries.emplace(name, entry).second)
        throw std::logic_error(name + " is declared twice");
}

} // namespace

Registration::Registration(const Domain& domain)
{
    Catalogue& all = registered();
    for (const TableSchema& table : domain.tables)
        add(all.tables, table.name, table);
    for (const Listing& listing : domain.listings)
        add(all.listings, listing.request, listing);
    for (const Query& query : domain.queries)
        add(all.queries, query.request, query);
    for (const Command& command : domain.commands)
        add(all.commands, command.request, command);
    if (domain.snmp)
        all.snmpSources.push_back(domain.snmp);
    all.processes.insert(all.processes.end(), domain.processes.begin(), domain.processes.end());
}

const Catalogue& catalogue()
{
    return registered();
}

} // namespace quarn::sim
