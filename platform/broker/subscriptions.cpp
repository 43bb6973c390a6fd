/*
 * Keeps the filters that subscriptions have placed with indication providers, and switches the
 * providers' indications on and off with them. A subscription is one id shared by a filter for
 * each class path, provider and kind of change that was accepted. Broker's functions resolve the
 * class names first; add then activates the filters one by one, and remove or removeAll takes them
 * back through deactivateAll. These three hold the mutex throughout, provider calls included, and
 * the private helpers rely on that without locking. The dialect decides which calls a provider
 * sees and whether filters share an expression.
 */
#include "broker/subscriptions.h"

#include "broker/convert.h"
#include "broker/objects.h"
#include "broker/responses.h"
#include "broker/server.h"
#include "broker/violation.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace quarn::broker {
namespace {

// The first of each pair is a bit in the `changes` of a subscription. The strings also serve as
// map keys in add, by address.
constexpr std::pair<Lifecycle, const char*> eventTypes[] = {
    {Creation, "CIM_InstCreation"},
    {Deletion, "CIM_InstDeletion"},
    {Modification, "CIM_InstModification"},
};

std::vector<Provider*> indicationProviders(const Path& classPath)
{
    auto providers = server().providersUnder(classPath.className, Kind::Indication, classPath.nameSpace);
    if (providers.empty())
        throw Failure(CMPI_RC_ERR_NOT_SUPPORTED,
                      fmt::format("no indication provider is registered for {} in {}", classPath.className,
                                  classPath.nameSpace));
    return providers;
}

// Resolving without a namespace leaves the choice to the broker's default for the class.
Status setAllEnabled(const std::string& className, bool enabled)
{
    return attempt([&] {
        return askEach(indicationProviders(server().resolve({.className = className})),
                       [&](Provider& provider) { return setIndicationsEnabled(provider, enabled); });
    });
}

} // namespace

// Serves both a direct request and the first and last filter of a provider. It leaves the list of
// filters alone, so deactivateAll can call it in the middle of its loop.
Status setIndicationsEnabled(Provider& provider, bool enabled)
{
    CMPIIndicationMI* mi = provider.indicationMI();
    // A provider may deliver from the moment it is enabled until it has returned from being disabled.
    if (enabled)
        provider.indicationsEnabled = true;
    Status status = callProvider(&provider, "", [&](const CMPIContext* context) {
        return enabled ? mi->ft->enableIndications(mi, context) : mi->ft->disableIndications(mi, context);
    });
    provider.indicationsEnabled = enabled;
    return status;
}

SubscriptionId Subscriptions::add(const std::vector<Path>& classPaths, unsigned changes)
{
    const std::lock_guard lock(mMutex);
    const SubscriptionId id = ++mLastId;
    // The keys compare as pointers, not as text, which works because each event type comes from
    // the one table above.
    std::map<const char*, std::shared_ptr<SelectExpObject>> shared; // By the event type.
    const auto expressionFor = [&](const Path& classPath, const char* eventType) {
        // Without sharing, each filter gets an expression of its own. With sharing, the first
        // class path to need an event type determines the text, and later ones reuse the object:
        // two classes with one provider each and two kinds of change make four filters on two
        // expressions, instead of four.
        auto& expression = shared[eventType];
        if (!expression || !dialect().sharesFilters)
            expression = std::make_shared<SelectExpObject>(
                fmt::format("SELECT * FROM {} WHERE SourceInstance ISA {}", eventType, classPath.className));
        return expression;
    };
    Status refusal;
    for (const Path& classPath : classPaths) {
        for (Provider* provider : indicationProviders(classPath)) {
            for (const auto& [change, eventType] : eventTypes) {
                if (!(changes & change))
                    continue;
                const Filter filter{id, provider, classPath, eventType, expressionFor(classPath, eventType)};
                const Status status = attempt([&] {
                    activate(filter);
                    return Status{};
                });
                // The refused filter is not in the list yet, because activate adds it only on
                // success; a match therefore means that an earlier filter holds the same
                // expression. This test must precede the one for CMPI_RC_ERR_NOT_SUPPORTED, which
                // would let the loop go on.
                if (!status.ok() && dialect().sharesFilters && isTaken(filter.expression.get())) {
                    // Nobody is told: the providers go on polling for filters that no longer exist.
                    noteViolation(fmt::format("{} refused a filter that another provider had taken, so {} "
                                              "dropped every filter of the process",
                                              provider->className, dialect().name));
                    // Filters of other subscriptions go too, so removing one of those later
                    // answers CMPI_RC_ERR_NOT_FOUND.
                    mFilters.clear();
                    throw Failure(status.code, status.message);
                }
                if (status.code == CMPI_RC_ERR_NOT_SUPPORTED) {
                    // Remembered instead of thrown, as the next kind of change or provider may
                    // still accept.
                    refusal = status;
                } else if (!status.ok()) {
                    // Takes back what this id has placed so far, so that the caller, who gets no
                    // id, leaves no filters behind.
                    deactivateAll(id);
                    throw Failure(status.code, status.message);
                }
            }
        }
    }
    // Some classes report only some kinds of change. It is enough that one filter was taken.
    if (!refusal.ok() && std::ranges::find(mFilters, id, &Filter::subscription) == mFilters.end())
        throw Failure(refusal.code, refusal.message);
    return id;
}

// Throws a Failure unless the provider accepts, and records the filter only then, so the list
// holds no refused ones.
void Subscriptions::activate(const Filter& filter)
{
    Provider& provider = *filter.provider;
    CMPIIndicationMI* mi = provider.indicationMI();
    const Status status =
        callProvider(&provider, filter.classPath.nameSpace, [&](const CMPIContext* context) {
            const CMPISelectExp* expression = filter.expression.get();
            const CMPIObjectPath* path = toCmpi(filter.classPath);
            if (dialect().authorizesFilters) {
                const CMPIStatus verdict =
                    mi->ft->authorizeFilter(mi, context, expression, filter.eventType, path, nullptr);
                // A refusal here ends the call before the provider is asked about polling or
                // activation.
                if (verdict.rc != CMPI_RC_OK)
                    return verdict;
                mi->ft->mustPoll(mi, context, expression, filter.eventType, path);
            }
            // Real servers call every filter the first, and later the last.
            return mi->ft->activateFilter(mi, context, expression, filter.eventType, path, true);
        });
    if (!status.ok())
        throw Failure(status.code, status.message);

    // Must be asked before the filter is added, since afterwards the provider would always have
    // one.
    const bool first = !hasFilters(&provider);
    mFilters.push_back(filter);
    if (first)
        setIndicationsEnabled(provider, true);
}

// Goes on after a failure, so that no filter of the id stays in the list, and returns the first
// failure or else an OK status.
Status Subscriptions::deactivateAll(SubscriptionId id)
{
    Status firstFailure;
    std::set<const SelectExpObject*> ended;
    for (auto place = mFilters.begin(); place != mFilters.end();) {
        if (place->subscription != id) {
            ++place;
            continue;
        }
        // Moved out and erased before the provider is called: the copy keeps the expression alive
        // during the call, and hasFilters below then counts only what remains. The iterator that
        // erase returns already points to the next filter, so this path does not advance it.
        const Filter filter = std::move(*place);
        place = mFilters.erase(place);
        // The provider's own cleanup has dropped its filters already.
        if (!filter.provider->isStarted(Kind::Indication))
            continue;
        // The first provider that ends a shared filter frees it, and the others are answered without a call.
        if (ended.contains(filter.expression.get()))
            continue;

        CMPIIndicationMI* mi = filter.provider->indicationMI();
        const Status status =
            callProvider(filter.provider, filter.classPath.nameSpace, [&](const CMPIContext* context) {
                return mi->ft->deActivateFilter(mi, context, filter.expression.get(), filter.eventType,
                                                toCmpi(filter.classPath), true);
            });
        if (status.ok() && dialect().sharesFilters)
            ended.insert(filter.expression.get());
        if (firstFailure.ok())
            firstFailure = status;
        if (dialect().disablesWhenUnused && !hasFilters(filter.provider))
            setIndicationsEnabled(*filter.provider, false);
    }
    return firstFailure;
}

Status Subscriptions::remove(SubscriptionId id)
{
    const std::lock_guard lock(mMutex);
    // Also the answer to a second removal of the same id.
    if (std::ranges::find(mFilters, id, &Filter::subscription) == mFilters.end())
        return {CMPI_RC_ERR_NOT_FOUND, "there is no such subscription"};
    return deactivateAll(id);
}

void Subscriptions::removeAll()
{
    const std::lock_guard lock(mMutex);
    // Ends because each round erases at least the front filter. The id is passed by value, so it
    // survives that erasure.
    while (!mFilters.empty())
        deactivateAll(mFilters.front().subscription);
}

// Looks across all subscriptions, so a provider stays in use while any one of them has a filter
// with it.
bool Subscriptions::hasFilters(const Provider* provider) const
{
    return std::ranges::find(mFilters, provider, &Filter::provider) != mFilters.end();
}

// Compares the objects, not their queries: two expressions with equal text count as different.
bool Subscriptions::isTaken(const SelectExpObject* expression) const
{
    return std::ranges::any_of(mFilters,
                               [&](const Filter& filter) { return filter.expression.get() == expression; });
}

Response<SubscriptionId> Broker::subscribe(const std::string& className, unsigned changes,
                                           const std::string& nameSpace)
{
    return responseOf<SubscriptionId>([&](SubscriptionId& id) {
        id = mServer->subscriptions.add({mServer->resolve({nameSpace, className})}, changes);
        return Status{};
    });
}

Response<SubscriptionId> Broker::subscribeTogether(const std::vector<std::string>& classNames,
                                                   unsigned changes, const std::string& nameSpace)
{
    return responseOf<SubscriptionId>([&](SubscriptionId& id) {
        std::vector<Path> classPaths;
        // All names are resolved before add runs, so an unknown class fails the request before a
        // provider has been given a filter.
        for (const std::string& className : classNames)
            classPaths.push_back(mServer->resolve({nameSpace, className}));
        id = mServer->subscriptions.add(classPaths, changes);
        return Status{};
    });
}

Status Broker::unsubscribe(SubscriptionId id)
{
    return mServer->subscriptions.remove(id);
}

// Works without a subscription: no filter is placed, and the subscriptions' mutex is not taken.
Status Broker::enableIndications(const std::string& className)
{
    return setAllEnabled(className, true);
}

Status Broker::disableIndications(const std::string& className)
{
    return setAllEnabled(className, false);
}

} // namespace quarn::broker
