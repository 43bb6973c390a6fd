/*
 * Turns repeated enumeration of an association into create, modify and delete indications. A poll
 * builds a snapshot of antecedents with their dependents and watched values, compares it with the
 * snapshot kept from the poll before, and sends the differences whose type is still enabled. What
 * could not be read is carried over from the old snapshot, so a silent storage system does not
 * look like a change. PollingProvider checks filters and starts or ends their activations on the
 * Poller, which must outlive the filter parts registered for it.
 */
#include "support/polling_provider.h"

#include "cmpikit/indications.h"

#include "support/request_scope.h"
#include "support/snapshot.h"
#include "support/upcalls.h"
#include "support/watcher.h"

#include <algorithm>
#include <list>

namespace quarn {
namespace {

constexpr uint32_t pollingIntervalMs = 10000;
// The bound is exclusive: a sleep of exactly this length is not tried.
constexpr uint32_t shortestSleepMs = 1000;
/// A broker's sleep may not be cut short, and a cleanup waits for it within the server's time for them all.
constexpr uint32_t sleepStepMs = 250;

// Failure is logged and comes back as an empty optional, so one unreadable property does not end
// the poll or the request. A snapshot then keeps the earlier value, while setNumber writes 0.
std::optional<int64_t> lookUp(const LookedUp& property, const Scope& scope, const Link& link)
{
    const char* className = thisProvider().name();
    const std::string outOfMemory = std::string(className) + " Insufficient memory";
    CMPIStatus status;
    const auto value = guarded(
        scope.broker(), &status, [&] { return std::optional(property.find(scope, link)); },
        outOfMemory.c_str());
    if (!value)
        logFailure(scope.broker(), className, "", status);
    return value;
}

// A missing value is written as 0. Types other than CMPI_string go out as uint16, so 70000 would
// become 4464.
void setNumber(InstanceBuilder& out, const LookedUp& property, std::optional<int64_t> value)
{
    if (property.type == CMPI_string)
        out.set(property.name, std::to_string(value.value_or(0)));
    else
        out.set(property.name, static_cast<uint16_t>(value.value_or(0)));
}

std::vector<KeptPath> namesOnServer(const Poll& poll, const char* className,
                                    std::span<const char* const> keys)
{
    std::vector<KeptPath> names;
    forEachOnServer(poll, newPath(poll.broker, poll.namespaceName.c_str(), className), Form::Names,
                    [&](const Datum& element) {
                        if (Path path = element.reference())
                            names.emplace_back(path, keys);
                    });
    return names;
}

/// Gives a value that could not be read the one it had before. True when one that was read differs.
bool mergeValues(Dependent& now, const Dependent& before)
{
    // Both value lists follow the order of the watched properties, so equal indexes mean the same
    // property. With 5 before, reading 7 is a change and reading nothing restores 5. With nothing
    // before, reading 7 sets a baseline without reporting a change.
    bool changed = false;
    for (size_t i = 0; i < now.values.size(); ++i) {
        if (!now.values[i])
            now.values[i] = before.values[i];
        changed |= before.values[i] && now.values[i] != before.values[i];
    }
    return changed;
}

// Points into the two compared snapshots instead of copying, so both have to live until the
// indications are sent. A modify also carries the previous dependent; for the other types it stays
// null.
struct Change {
    IndicationType type;
    const KeptPath* antecedent;
    const Dependent* source;
    const Dependent* previous = nullptr;
};

void compareCollections(Collection& now, const Collection& before, std::vector<Change>& changes)
{
    // An unread collection takes over the old state whole, including its known flag, so the next
    // successful read is compared with the last good one.
    if (!now.known) {
        now = before;
        return;
    }
    // Without a known earlier state, existing dependents would all look new. This read becomes the
    // baseline instead.
    if (!before.known)
        return;
    const Pairing dependents(now.dependents, before.dependents);
    for (const auto& [dependent, previous] : dependents.present) {
        if (!previous)
            changes.push_back({IND_INST_CREATE, &now.path, dependent});
        else if (mergeValues(*dependent, *previous))
            changes.push_back({IND_INST_MODIFY, &now.path, dependent, previous});
    }
    // The deleted dependents exist in the old snapshot alone, so the change takes its antecedent
    // path from there too.
    for (const Dependent* dependent : dependents.gone)
        changes.push_back({IND_INST_DELETE, &before.path, dependent});
}

/// Also completes the new snapshot from the old one, where something could not be read.
std::vector<Change> compareCollectionArrays(Snapshot& now, const Snapshot& before)
{
    std::vector<Change> changes;
    const auto addAll = [&](IndicationType type, const Collection& collection) {
        for (const Dependent& dependent : collection.dependents)
            changes.push_back({type, &collection.path, &dependent});
    };
    const Pairing collections(now, before);
    for (const auto& [collection, previous] : collections.present) {
        if (previous) {
            compareCollections(*collection, *previous, changes);
        } else {
            // It had no dependents before, so those that are read later are new too.
            collection->known = true;
            addAll(IND_INST_CREATE, *collection);
        }
    }
    // An antecedent that has gone takes its links with it, so a delete is reported for each
    // dependent it last had.
    for (const Collection* collection : collections.gone)
        addAll(IND_INST_DELETE, *collection);
    return changes;
}

class Poller : public Watcher {
public:
    Poller(const Association& association, const Polling& polling)
        : Watcher(association.className), mAssociation(association), mPolling(polling)
    {
        mAssociation.properties = nullptr; // Their values come from the snapshots.
    }
    // Stopped here, while the members and overrides of Poller still exist. By the time the base
    // destructor runs, both are gone.
    ~Poller() override { stop(); }

private:
    void begin(const CMPIBroker* broker) override
    {
        const bool aFirst = mPolling.loadedFirst == Side::A;
        hold(broker, (aFirst ? mAssociation.a : mAssociation.b).library);
        hold(broker, (aFirst ? mAssociation.b : mAssociation.a).library);
    }

    void poll(const Poll& begun) override
    {
        const RequestScope scope;
        Snapshot now = getCollectionArray(begun);
        const Poll poll = refreshed(begun); // Indications may have been disabled meanwhile.
        // The first poll has nothing to compare with, so it sends nothing and just records the
        // baseline.
        const std::vector<Change> changes =
            mPrevious ? compareCollectionArrays(now, *mPrevious) : std::vector<Change>();
        // Replaced first, so that a failed delivery does not have the earlier ones repeated.
        const std::optional<Snapshot> before = std::exchange(mPrevious, std::move(now));
        // Deletes and previous values still point into the old snapshot, which the local variable
        // above keeps alive through this loop.
        for (const Change& change : changes)
            if (poll.reports(change.type))
                poll.send(change.type, instanceOf(poll, *change.antecedent, *change.source),
                          change.previous ? instanceOf(poll, *change.antecedent, *change.previous) : nullptr);
    }

    /// The second poll follows the first at once. A sleep that is cut short is followed by one half as long.
    void pause(const CMPIBroker* broker) override
    {
        if (!std::exchange(mHasPolled, true))
            return;
        // Repeated interruptions give sleeps of 10000, 5000, 2500 and 1250 ms. The next would be
        // 625, below the limit, so the pause ends. A sleep that runs its full length ends it at
        // once.
        for (uint32_t length = pollingIntervalMs; length > shortestSleepMs && shouldPoll(); length /= 2)
            if (!cutShort(broker, length))
                return;
    }

    /// Sleeps in steps, each ending the sleep when the subscriptions are gone.
    bool cutShort(const CMPIBroker* broker, uint32_t length)
    {
        // Testing before every step means lost subscriptions are noticed after about 250 ms. A
        // full 10000 ms takes 40 steps; std::min would trim the last step of a length that is not
        // a multiple of 250.
        for (uint32_t slept = 0; slept < length; slept += sleepStepMs)
            if (!shouldPoll() || sleep(broker, std::min(sleepStepMs, length - slept)) != 0)
                return true;
        return false;
    }

    void end() override
    {
        // Dropping the snapshot makes the next run start from a new baseline, so changes from the
        // time without polling are not reported. The first pause is skipped again as well.
        mPrevious.reset();
        mHasPolled = false;
        mLibraries.clear();
    }

    // The library stays in mLibraries until end() clears the list. An Error is logged with the
    // library's name and then passed on, so begin() fails too.
    void hold(const CMPIBroker* broker, const char* library)
    {
        try {
            mLibraries.emplace_back(library);
        } catch (const Error&) {
            logError(broker, (std::string(mAssociation.className) + " pollInstances").c_str(),
                     std::string("Failed to load ") + library + " no polling will occur");
            throw;
        }
    }

    Snapshot getCollectionArray(const Poll& poll) const
    {
        Snapshot snapshot;
        // The reference from emplace_back is used up by setCollection before another element is
        // added, so growth of the snapshot cannot leave it dangling.
        for (KeptPath& antecedent : namesOnServer(poll, mAssociation.a.className, mPolling.antecedentKeys))
            setCollection(poll, snapshot.emplace_back(Collection{std::move(antecedent)}));
        return snapshot;
    }

    void setCollection(const Poll& poll, Collection& collection) const
    {
        Path antecedent = collection.path.rebuild(poll.broker, poll.namespaceName);
        // An existence check also says no when the storage system is silent. If the antecedent has really
        // gone, the next enumeration shows it.
        const Verdict verdict = verify(poll, antecedent, mAssociation.a.library);
        collection.known = static_cast<bool>(verdict);
        if (!verdict)
            return;

        // The scope borrows the filer that the verdict holds, so the verdict has to stay alive
        // until the traversal and lookups are done.
        const Scope scope(poll, antecedent, verdict.filer.get());
        const Traversal traversal(scope, mAssociation, Side::A, Traversal::Wanted::FarEnds, Form::Names,
                                  nullptr);
        for (Path path : pathsIn(traversal.run())) {
            Dependent& dependent =
                collection.dependents.emplace_back(Dependent{{path, mPolling.dependentKeys}});
            // A failed lookup still adds an empty entry. Skipping it would shift later values
            // against mPolling.watched, which mergeValues and instanceOf match by index.
            for (const LookedUp& property : mPolling.watched)
                dependent.values.push_back(lookUp(property, scope, {antecedent, path}));
        }
    }

    // Built from kept paths and values with no filer in the scope, so a deleted link or an earlier
    // state can still be described. A value that was never read appears as 0.
    const CMPIInstance* instanceOf(const Poll& poll, const KeptPath& antecedent,
                                   const Dependent& dependent) const
    {
        const Link link{antecedent.rebuild(poll.broker, poll.namespaceName),
                        dependent.path.rebuild(poll.broker, poll.namespaceName)};
        const Scope scope(poll, link.a, nullptr);
        InstanceBuilder out(scope, linkInstance(mAssociation, scope, link, nullptr), nullptr);
        for (size_t i = 0; i < dependent.values.size(); ++i)
            setNumber(out, mPolling.watched[i], dependent.values[i]);
        return out.instance();
    }

    // A copy, so that clearing its properties in the constructor leaves the provider's own
    // association intact.
    Association mAssociation;
    const Polling mPolling;
    std::list<AssociatorLibrary> mLibraries;
    std::optional<Snapshot> mPrevious;
    bool mHasPolled = false;
};

void endActivation(void* poller, int type)
{
    // The pointer arrives untyped, so it must be the poller that activateFilter registered
    // together with this function.
    static_cast<Watcher*>(poller)->deactivate(static_cast<IndicationType>(type));
}

// Shared by authorizing, activating and deactivating, so all three accept the same filters. The
// event type may be null, in which case the error carries an empty text.
IndicationType isAllowedFilter(const Watcher& poller, const Subscription& subscription)
{
    poller.checkNamespace(namespaceOf(subscription.classPath));
    const IndicationType type = indicationTypeOf(subscription.eventType);
    if (type == IND_ILLEGAL)
        throw Error(CMPI_RC_ERR_NOT_SUPPORTED, subscription.eventType ? subscription.eventType : "");
    return type;
}

} // namespace

// Answers requests with values looked up now, not with those of the snapshots. Properties the
// client did not ask for are skipped before their lookup is made.
void setLookedUp(InstanceBuilder& out, const Link& link, std::span<const LookedUp> properties)
{
    for (const LookedUp& property : properties)
        if (out.wants(property.name))
            setNumber(out, property, lookUp(property, out.scope(), link));
}

// The base is constructed first, so its association() can already be used to build the poller.
PollingProvider::PollingProvider(const char* name, const Association& association, const Polling& polling)
    : AssociationProvider(name, association), mPoller(std::make_unique<Poller>(this->association(), polling))
{
}

PollingProvider::~PollingProvider()
{
    // Done before the members are destroyed, so that no registered part is left pointing at the
    // poller.
    forgetFilterParts(mPoller.get());
}

void PollingProvider::authorizeFilter(const Subscription& subscription)
{
    isAllowedFilter(*mPoller, subscription);
}

void PollingProvider::activateFilter(const Subscription& subscription, bool /*first*/)
{
    const IndicationType type = isAllowedFilter(*mPoller, subscription);
    // Activation comes first and is undone below if the filter cannot be noted, since
    // deactivateFilter relies on that note to end it.
    mPoller->activate(subscription, namespaceOf(subscription.classPath), type);
    // Another provider of the process may be the one told of the filter's end.
    if (!noteFilterPart(subscription.filter, mPoller.get(), type, endActivation)) {
        mPoller->deactivate(type);
        throw std::bad_alloc();
    }
}

void PollingProvider::deactivateFilter(const Subscription& subscription, bool /*last*/)
{
    isAllowedFilter(*mPoller, subscription);
    // Ends the activation through the noted filter part, whose callback deactivates the poller
    // with the type stored at activation. Calling deactivate here as well would count the end
    // twice.
    endFilter(subscription.filter);
}

void PollingProvider::enableIndications(const CMPIBroker*, bool enabled)
{
    mPoller->setEnabled(enabled);
}

void PollingProvider::stopIndications(const CMPIBroker*)
{
    // Forgotten before the stop, so that a later end of one of these filters does not reach a
    // stopped poller.
    forgetFilterParts(mPoller.get());
    mPoller->stop();
}

} // namespace quarn
