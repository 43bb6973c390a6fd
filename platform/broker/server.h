// The state behind a Broker, which the functions in the CMPI tables reach through server().
#pragma once

#include "broker/broker.h"
#include "broker/journal.h"
#include "broker/provider.h"
#include "broker/subscriptions.h"
#include "broker/threads.h"

#include <atomic>
#include <map>

namespace quarn::broker {

struct Server {
    Server(Broker& owner, Options settings);

    /// Also for a class that is not registered.
    Provider& provider(const std::string& className);
    /// The registered providers of a class and its subclasses. Any class will do for an empty name.
    std::vector<Provider*> providersUnder(std::string_view className, Kind kind, std::string_view nameSpace);
    /// A client's path as providers get it. Throws a Failure if its namespace or class does not exist.
    Path resolve(Path path) const;

    Broker& broker;
    const Options options;
    const Schema schema;
    const Namespaces namespaces;
    const std::vector<Registration> registrations;

    Journal<std::string> violations;
    Journal<LogLine> log;
    Journal<Indication> indications;
    std::atomic<int64_t> callsUntilFailure = 0;
    const std::shared_ptr<Threads> threads;
    Subscriptions subscriptions;

    std::mutex mutex; ///< Guards the two maps, not what is in them.
    std::map<std::string, Provider> providers;
    std::map<std::string, Library> libraries;
};

/// Null between one broker's shutdown and the next one's start.
Server* runningServer();

/// Throws if none is running.
Server& server();

inline const Dialect& dialect()
{
    return server().options.dialect;
}

/// Gives every reference in the value that has no namespace this one.
Value inNamespace(const Value& value, const std::string& nameSpace);
NamedValues inNamespace(const NamedValues& values, const std::string& nameSpace);

} // namespace quarn::broker
