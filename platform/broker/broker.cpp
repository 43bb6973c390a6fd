/*
 * Starts, inspects and tears down the in-process broker. The constructor publishes its Server
 * through one global pointer, and server() and runningServer() read that pointer, so code that is
 * called without a handle can still find the state. Requests for settings, logs or time pass to a
 * member of the Server. shutdown() depends on its order: subscriptions end first, then the
 * providers are cleaned up, the threads drained, the libraries closed and the leftovers reported,
 * and only then is the global pointer reset.
 */
#include "broker/broker.h"

#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/responses.h"
#include "broker/server.h"

#include <dlfcn.h>

#include <set>

namespace quarn::broker {
namespace {

// Does not own the server. The constructor sets it, and shutdown() resets it, or the destructor if
// shutdown() threw.
std::atomic<Server*> gRunning = nullptr;

/// A copy, because a cleanup may make an upcall that adds a provider.
std::vector<Provider*> providersOf(Server& state)
{
    const std::lock_guard lock(state.mutex);
    std::vector<Provider*> providers;
    for (auto& [name, provider] : state.providers)
        providers.push_back(&provider);
    return providers;
}

void stopIndications(Provider& provider)
{
    // Only a started indication MI gets the disabling call, and it comes before the cleanup, so
    // that the MI is told to stop before it is torn down.
    if (provider.isStarted(Kind::Indication) && !dialect().disablesWhenUnused)
        setIndicationsEnabled(provider, false);
    provider.cleanup(Kind::Indication, true);
}

} // namespace

Server* runningServer()
{
    return gRunning;
}

Server& server()
{
    // Loaded once, so that the test and the dereference see the same pointer even if another
    // thread resets the global in between.
    if (Server* running = gRunning)
        return *running;
    throw std::logic_error("no broker is running");
}

Broker::Broker(Options options) : mServer(std::make_unique<Server>(*this, std::move(options)))
{
    // The exchange needs a variable to compare with, hence the named null. If it fails, the
    // constructor throws and ~Broker never runs, so the pointer of the broker already running
    // stays as it is.
    if (Server* none = nullptr; !gRunning.compare_exchange_strong(none, mServer.get()))
        throw std::logic_error("another broker is running in this process");
    // Comes after the claim above, so that a refused second broker leaves the installed tables
    // alone.
    installTables(dialect(), mServer->options.capabilities.value_or(dialect().capabilities));
}

Broker::~Broker()
{
    try {
        shutdown();
    } catch (...) {
        // An exception leaving a destructor ends the process. The server goes with this broker regardless.
        Server* running = mServer.get();
        // Clears the pointer only if it still names this server. If shutdown() got as far as
        // resetting it, nothing changes.
        gRunning.compare_exchange_strong(running, nullptr);
    }
}

void Broker::shutdown()
{
    // Makes a second call harmless, such as the destructor's after an explicit shutdown, because
    // the first one has reset the pointer.
    if (gRunning != mServer.get())
        return;
    // A failure that is still pending would otherwise strike a call made during the teardown.
    failNthCall(0);
    {
        const Threads::Hurry hurry(*mServer->threads);
        mServer->subscriptions.removeAll();
    }
    // First, because a poll that is still running would start again the providers that it calls.
    for (Provider* provider : providersOf(*mServer))
        stopIndications(*provider);
    // The list is fetched anew, because the cleanups in the loop above may have added providers.
    for (Provider* provider : providersOf(*mServer))
        for (const Kind kind : allKinds)
            provider->cleanup(kind, true);

    // A detached thread may still be on its way out.
    const bool drained = mServer->threads->drain(std::chrono::seconds(2));
    if (!drained)
        noteViolation("a thread is still running after cleanup");
    // A thread that outlived the wait may still be in the code of some provider, so each one is
    // pinned before its unload().
    for (Provider* provider : providersOf(*mServer)) {
        if (!drained)
            provider->pin();
        provider->unload();
    }
    mServer->libraries.clear();
    // Leftovers count only when all threads are gone, since a running thread may still hold its
    // objects.
    if (drained)
        for (const std::string& leftover : sweepLasting())
            noteViolation(leftover + " was never released");
    // Comes last, because upcalls made during the cleanups find the server through this pointer.
    // From here on another Broker can be constructed.
    gRunning = nullptr;
}

const Schema& Broker::schema() const
{
    return mServer->schema;
}

const Namespaces& Broker::namespaces() const
{
    return mServer->namespaces;
}

const std::vector<Registration>& Broker::providers() const
{
    return mServer->registrations;
}

std::string Broker::namespaceOf(std::string_view className) const
{
    bool inProduct = false;
    bool inInterop = false;
    // A registration of the class itself decides at once, with the first namespace it lists, even
    // if subclasses were seen before it. Otherwise the registered subclasses decide: the interop
    // namespace wins only if at least one was found and none serves the product namespace. One
    // subclass in each gives product, and so does finding none.
    for (const Registration& provider : providers()) {
        if (sameName(provider.className, className))
            return provider.namespaces.front();
        if (schema().isA(provider.className, className))
            (provider.serves(namespaces().product) ? inProduct : inInterop) = true;
    }
    return inInterop && !inProduct ? namespaces().interop : namespaces().product;
}

bool Broker::settle(std::chrono::milliseconds patience)
{
    if (!dialect().hasThreadControl)
        throw std::logic_error("without threadSleep the broker cannot tell that a thread sleeps");
    return mServer->threads->settle(patience);
}

void Broker::advance(std::chrono::milliseconds time)
{
    if (!mServer->options.virtualTime || !dialect().hasThreadControl)
        throw std::logic_error("advance needs virtual time and a dialect with threadSleep");
    mServer->threads->advance(time);
}

std::vector<Indication> Broker::takeIndications()
{
    return mServer->indications.take();
}

std::vector<std::string> Broker::takeViolations()
{
    std::vector<std::string> violations = mServer->violations.take();
    std::set<std::string> seen;
    // Keeps the first of equal texts and the order, so a, b, a becomes a, b. The set is new in
    // each call, so a text can come back in a later one.
    std::erase_if(violations, [&](const std::string& violation) { return !seen.insert(violation).second; });
    return violations;
}

std::vector<LogLine> Broker::takeLog()
{
    return mServer->log.take();
}

Usage Broker::usage() const
{
    return {Object::liveCount(), liveMutexCount(), mServer->threads->count()};
}

void Broker::failNthCall(size_t n)
{
    mServer->callsUntilFailure = static_cast<int64_t>(n);
}

bool Broker::failurePending() const
{
    // Turns false once the counter is used up, which tells a test whether its request made enough
    // calls to reach the failure.
    return mServer->callsUntilFailure > 0;
}

void Broker::withCall(const std::function<void(const Call&)>& body)
{
    // Has to exist before makeContext(), which requires a scope. It names no provider, because the
    // body stands in for one.
    const Scope scope(nullptr);
    body({cmpiBroker(), makeContext(namespaces().product)});
}

Response<std::vector<Value>>
Broker::withResult(Delivery delivery, const std::function<CMPIStatus(const Call&, const CMPIResult*)>& body)
{
    return responseOf<std::vector<Value>>([&](std::vector<Value>& values) {
        const Sink keep = [&](const Value& value) { values.push_back(value); };
        return callProvider(nullptr, namespaces().product, delivery, keep, [&](auto* context, auto* result) {
            return body({cmpiBroker(), context}, result);
        });
    });
}

Response<void*> Broker::callFactory(const std::string& className, Kind kind)
{
    return responseOf<void*>([&](void*& record) {
        // A null record is passed on with an OK status, so the caller has to look at the record
        // itself.
        record = mServer->provider(className).callFactory(kind);
        return Status{};
    });
}

Status Broker::cleanup(const std::string& className, Kind kind, bool terminating)
{
    return mServer->provider(className).cleanup(kind, terminating);
}

void* Broker::findExport(const std::string& file, const std::string& symbol)
{
    const std::lock_guard lock(mServer->mutex);
    // The first request for a file creates an empty entry. If opening it throws, the entry stays
    // empty and the next request tries again.
    Library& library = mServer->libraries[file];
    if (!library)
        library = openLibrary(mServer->options.prefix + "/lib/" + file, RTLD_LOCAL);
    return dlsym(library.get(), symbol.c_str());
}

} // namespace quarn::broker
