// A CIM server without a port: it loads the providers into this process and puts requests to them.
#pragma once

#include "broker/dialect.h"
#include "broker/model.h"
#include "broker/registration.h"
#include "broker/schema.h"
#include "broker/status.h"
#include "cmpi/cmpi.h"

#include <chrono>
#include <functional>

namespace quarn::broker {

struct LogLine {
    bool trace = false;
    int level = 0; ///< A CMPISeverity, or the CMPILevel of a trace.
    std::string id;
    std::string text;
};

struct Indication {
    std::string nameSpace;
    Instance instance;
};

struct Options {
    std::string prefix = prefixOfThisProgram(); ///< Holds lib/ and share/quarn/.
    Dialect dialect = openPegasus;
    std::optional<uint32_t> capabilities; ///< In place of the dialect's.
    bool virtualTime = false;             ///< threadSleep waits for advance() rather than for the clock.
    bool withoutMutexes = false;          ///< newMutex returns null.

    // Called on the provider's thread. What has no callback is kept until it is taken.
    std::function<void(const LogLine&)> onLog;
    std::function<void(const Indication&)> onIndication;
    std::function<void(const std::string&)> onViolation;
};

/// An empty text does not restrict. For references, resultClass is the association's class.
struct AssociationFilter {
    std::string assocClass;
    std::string resultClass;
    std::string role;
    std::string resultRole;
};

struct MethodResult {
    Value returned;
    NamedValues out;
};

enum Lifecycle : unsigned { Creation = 1, Deletion = 2, Modification = 4, AnyChange = 7 };

using SubscriptionId = unsigned;

/// What a provider has in hand during a call. See convert.h for making its other arguments.
struct Call {
    const CMPIBroker* broker;
    const CMPIContext* context;
};

/// What an operation delivers through its CMPIResult.
enum class Delivery { Nothing, Paths, Instances, OneInstance, Data };

using Sink = std::function<void(const Value&)>;

struct Usage {
    size_t objects;
    size_t mutexes;
    size_t threads;
};

struct Server;

/// Requests may come from several threads at once. Providers keep their broker in globals, so a process
/// has one running Broker at a time.
class Broker {
public:
    /// Throws if the registration or the schema cannot be read.
    explicit Broker(Options options = {});
    ~Broker();

    /// Ends the subscriptions, cleans the providers up and unloads them. What is left over is a violation.
    void shutdown();

    const Schema& schema() const;
    const Namespaces& namespaces() const;
    const std::vector<Registration>& providers() const;
    /// Where a request that names no namespace goes.
    std::string namespaceOf(std::string_view className) const;

    // Instances. Enumerations include subclasses. Applying the property list is left to the provider.
    Response<std::vector<Path>> enumerateNames(const std::string& className,
                                               const std::string& nameSpace = {});
    Response<std::vector<Instance>> enumerate(const std::string& className,
                                              const PropertyList& properties = {},
                                              const std::string& nameSpace = {});
    Response<std::vector<Instance>> query(const std::string& className, const std::string& text,
                                          const std::string& language = "WQL",
                                          const std::string& nameSpace = {});
    Response<Instance> get(const Path& path, const PropertyList& properties = {});
    Response<Path> create(const Instance& instance);
    Status modify(const Instance& instance, const PropertyList& properties = {});
    Status remove(const Path& path);
    Response<MethodResult> invoke(const Path& path, const std::string& method, const NamedValues& in = {});

    // Associations. Applying the roles and the result class is left to the providers.
    Response<std::vector<Path>> associatorNames(const Path& source, const AssociationFilter& filter = {});
    Response<std::vector<Instance>> associators(const Path& source, const AssociationFilter& filter = {},
                                                const PropertyList& properties = {});
    Response<std::vector<Path>> referenceNames(const Path& source, const AssociationFilter& filter = {});
    Response<std::vector<Instance>> references(const Path& source, const AssociationFilter& filter = {},
                                               const PropertyList& properties = {});

    // Enumerations that hand each object on as it arrives, and keep none.
    Status forEachName(const Path& classPath, const Sink& sink);
    Status forEachInstance(const Path& classPath, const PropertyList& properties, const Sink& sink);

    // Indications. Whatever a provider delivers is passed on, asked for or not.
    Response<SubscriptionId> subscribe(const std::string& className, unsigned changes = AnyChange,
                                       const std::string& nameSpace = {});
    /// One subscription for the providers of every class named, as a server hands a filter to every provider
    /// registered under its indication class.
    Response<SubscriptionId> subscribeTogether(const std::vector<std::string>& classNames,
                                               unsigned changes = AnyChange,
                                               const std::string& nameSpace = {});
    Status unsubscribe(SubscriptionId id);
    /// Overrides the enabling that comes with subscribing, for the providers of the class and its subclasses.
    Status enableIndications(const std::string& className);
    Status disableIndications(const std::string& className);
    std::vector<Indication> takeIndications();

    // Time. Both need a dialect that has threadSleep.
    /// Waits until every thread from newThread sleeps or has ended. False if patience ran out first.
    bool settle(std::chrono::milliseconds patience = std::chrono::seconds(30));
    /// Moves virtual time from one sleeper's deadline to the next, settling at each. Throws if that fails.
    void advance(std::chrono::milliseconds time);

    // What the providers did.
    /// Misuses of CMPI that a real server would punish, each distinct one once.
    std::vector<std::string> takeViolations();
    std::vector<LogLine> takeLog();
    Usage usage() const;

    /// Makes the nth call from now fail, of those that allocate or deliver. The first is 1; 0 means none.
    void failNthCall(size_t n);
    bool failurePending() const;

    // Below the level of requests.
    /// Runs `body` as if it were a provider's function: the objects it makes die when it returns.
    void withCall(const std::function<void(const Call&)>& body);
    /// The same with a result object, giving what was delivered through it.
    Response<std::vector<Value>>
    withResult(Delivery delivery, const std::function<CMPIStatus(const Call&, const CMPIResult*)>& body);
    /// Calls a factory, even if it was called before or the provider is not registered. Gives the MI record.
    Response<void*> callFactory(const std::string& className, Kind kind);
    /// Calls an MI's cleanup and leaves the library loaded. The next request calls the factory again.
    Status cleanup(const std::string& className, Kind kind, bool terminating = false);
    /// An export of lib/`file`, or null. The library stays open until shutdown; throws if it does not open.
    void* findExport(const std::string& file, const std::string& symbol);

private:
    std::unique_ptr<Server> mServer;
};

} // namespace quarn::broker
