#include "storage_system.h"

namespace quarn::sim {

std::string StorageSystem::answer(const Request& request)
{
    try {
        return passedReply(results(request));
    } catch (const Refusal& refusal) {
        return failedReply(refusal);
    }
}

void StorageSystem::read(const std::function<void(const Tables&)>& reader) const
{
    const std::shared_lock lock(mMutex);
    reader(mTables);
}

void StorageSystem::change(const std::function<void(Tables&)>& writer)
{
    const std::unique_lock lock(mMutex);
    mListings.computed().clear();
    mSnmpObjects.reset();
    writer(mTables);
}

std::string StorageSystem::results(const Request& request)
{
    const Catalogue& all = catalogue();
    for (const Process& process : all.processes) {
        bool due = false;
        read([&](const Tables& tables) { due = process.isDue(tables); });
        if (due)
            change(process.advance);
    }

    if (const auto command = all.commands.find(request.name); command != all.commands.end()) {
        Record reply;
        change([&](Tables& tables) { reply = command->second.run(tables, request.arguments); });
        return toXml(reply);
    }

    const std::shared_lock lock(mMutex);
    if (const auto listing = all.listings.find(request.name); listing != all.listings.end())
        return rendered(listing->second).select(request.arguments);
    if (const auto query = all.queries.find(request.name); query != all.queries.end())
        return toXml(query->second.answer(mTables, request.arguments));
    if (request.name == "snmp-get")
        return toXml(snmpObjects().get(requiredText(request.arguments, "object-id")));
    if (request.name == "snmp-get-subtree")
        return toXml(snmpObjects().subtree(requiredText(request.arguments, "object-id"),
                                           text(request.arguments, "row")));
    throw Refusal(errors::unknownRequest, "Unknown request: " + request.name);
}

const RenderedListing& StorageSystem::rendered(const Listing& listing) const
{
    return *mListings.get(listing.request,
                          [&] { return std::make_unique<RenderedListing>(listing, mTables); });
}

const SnmpObjects& StorageSystem::snmpObjects() const
{
    const std::lock_guard lock(mSnmpMutex);
    if (!mSnmpObjects) {
        SnmpObjects objects;
        for (const SnmpSource source : catalogue().snmpSources)
            source(mTables, objects);
        // Last, so that a lab or a test can override what a domain derives.
        for (const Record& object : mTables["snmp-objects"].records())
            objects.set(text(object, "object-id"), text(object, "value"));
        mSnmpObjects = std::move(objects);
    }
    return *mSnmpObjects;
}

} // namespace quarn::sim
