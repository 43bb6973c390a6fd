// Requests to instance and method providers.
#include "broker/convert.h"
#include "broker/objects.h"
#include "broker/responses.h"
#include "broker/server.h"

#include <fmt/format.h>

namespace quarn::broker {
namespace {

using InstanceOperation =
    std::function<CMPIStatus(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*)>;

// Only builds the failure; the callers throw it.
Failure noProvider(const Path& path, Kind kind)
{
    return {CMPI_RC_ERR_NOT_SUPPORTED, fmt::format("no {} provider is registered for {} in {}",
                                                   kindName(kind), path.className, path.nameSpace)};
}

// The registration must name the class itself, offer this kind and serve the namespace. One for a
// superclass does not count, and the first match wins.
Provider& providerOf(const Path& path, Kind kind)
{
    for (const Registration& registration : server().registrations)
        if (sameName(registration.className, path.className) && registration.offers(kind) &&
            registration.serves(path.nameSpace))
            return server().provider(registration.className);
    throw noProvider(path, kind);
}

Status ask(Provider& provider, const Path& path, Delivery delivery, const Sink& sink,
           const InstanceOperation& operation)
{
    CMPIInstanceMI* mi = provider.instanceMI();
    // The path is converted inside the callback because a CMPI object can be made only while a
    // call is in progress.
    return callProvider(&provider, path.nameSpace, delivery, sink, [&](auto* context, auto* result) {
        return operation(mi, context, result, toCmpi(path));
    });
}

Status askOwner(const Path& given, Delivery delivery, const Sink& sink, const InstanceOperation& operation)
{
    // A class without a provider is reported by throwing, so the lookups belong inside attempt
    // along with the call.
    return attempt([&] {
        const Path path = server().resolve(given);
        return ask(providerOf(path, Kind::Instance), path, delivery, sink, operation);
    });
}

Status askWithSubclasses(const Path& given, Delivery delivery, const Sink& sink,
                         const InstanceOperation& operation)
{
    return attempt([&] {
        const Path path = server().resolve(given);
        const auto providers = server().providersUnder(path.className, Kind::Instance, path.nameSpace);
        // Without this test a class with no provider would look like one with no instances, as
        // askEach would have nobody to ask.
        if (providers.empty())
            throw noProvider(path, Kind::Instance);
        return askEach(providers, [&](Provider& provider) {
            const bool subclass = !sameName(provider.className, path.className);
            // Each provider is asked for its own class: if the client names A and a provider is
            // registered for the subclass B, that provider gets a path of B. The path has a
            // namespace and a class but no keys.
            const Path own{path.nameSpace, subclass ? provider.className : path.className};
            const Status status = ask(provider, own, delivery, sink, operation);
            // One subclass provider that does not support the operation need not fail the whole
            // request. The provider of the requested class gets no such leniency, and other errors
            // are passed on.
            const bool skip =
                subclass && status.code == CMPI_RC_ERR_NOT_SUPPORTED && dialect().skipsUnsupportedSubclass;
            // The replacement drops the error but keeps finished, so askEach still learns that
            // from the provider's answer.
            return skip ? Status{.finished = status.finished} : status;
        });
    });
}

CMPIInstance* clientInstance(const Instance& instance, const CMPIObjectPath* resolved)
{
    // The path comes from the object the provider is also given, so the instance and the path
    // argument agree, whatever path the client's instance had.
    const Path path = fromCmpi(resolved);
    return toCmpi(Instance{path, inNamespace(instance.properties, path.nameSpace)});
}

} // namespace

Status Broker::forEachName(const Path& classPath, const Sink& sink)
{
    // In these callbacks lead stands for the context, the result and the path, which the
    // provider's functions take in this order.
    return askWithSubclasses(classPath, Delivery::Paths, sink, [](auto* mi, auto... lead) {
        return mi->ft->enumerateInstanceNames(mi, lead...);
    });
}

Status Broker::forEachInstance(const Path& classPath, const PropertyList& properties, const Sink& sink)
{
    return askWithSubclasses(classPath, Delivery::Instances, sink, [&](auto* mi, auto... lead) {
        // The property list is converted anew for each provider, within that provider's call.
        return mi->ft->enumerateInstances(mi, lead..., properties.toCmpi());
    });
}

void dropUnlistedKeys(Instance& instance, const PropertyList& properties)
{
    // The names are collected first because erasing a property while walking the properties would
    // disturb the loop.
    std::vector<std::string> unlisted;
    // Only properties that are also keys of the path are dropped. With the key Name and a list of
    // just Size, the property Name goes, while the path keeps it and an unlisted property that is
    // no key stays.
    for (const NamedValue& property : instance.properties)
        if (instance.path.keys.has(property.name.str()) && !properties.includes(property.name.str()))
            unlisted.push_back(property.name.str());
    for (const std::string& name : unlisted)
        instance.properties.erase(name);
}

Response<std::vector<Path>> Broker::enumerateNames(const std::string& className, const std::string& nameSpace)
{
    // A Path starts with its namespace, the reverse of the order of the parameters here.
    return collect<Path>([&](const Sink& sink) { return forEachName({nameSpace, className}, sink); });
}

Response<std::vector<Instance>>
Broker::enumerate(const std::string& className, const PropertyList& properties, const std::string& nameSpace)
{
    // The list is used twice: the provider receives it, and withListedKeys applies it to the
    // collected response.
    return withListedKeys(collect<Instance>([&](const Sink& sink) {
                              return forEachInstance({nameSpace, className}, properties, sink);
                          }),
                          properties);
}

Response<std::vector<Instance>> Broker::query(const std::string& className, const std::string& text,
                                              const std::string& language, const std::string& nameSpace)
{
    // With the swap, a query text and the language WQL reach the provider as WQL first and the
    // text second.
    const bool swap = dialect().swapsQueryAndLanguage;
    return collect<Instance>([&](const Sink& sink) {
        // Unlike an enumeration, a query goes only to the provider registered for the class
        // itself, not to those of subclasses.
        return askOwner({nameSpace, className}, Delivery::Instances, sink, [&](auto* mi, auto... lead) {
            return mi->ft->execQuery(mi, lead..., (swap ? language : text).c_str(),
                                     (swap ? text : language).c_str());
        });
    });
}

Response<Instance> Broker::get(const Path& path, const PropertyList& properties)
{
    return withListedKeys(responseOf<Instance>([&](Instance& instance) {
                              // The sink runs during the call and copies what the provider
                              // delivers into the response's own instance.
                              const Sink keep = [&](const Value& value) { instance = value.instance(); };
                              return askOwner(path, Delivery::OneInstance, keep, [&](auto* mi, auto... lead) {
                                  return mi->ft->getInstance(mi, lead..., properties.toCmpi());
                              });
                          }),
                          properties);
}

Response<Path> Broker::create(const Instance& instance)
{
    return responseOf<Path>([&](Path& created) {
        // The client gets the path the provider returns, which may differ from the one it sent.
        const Sink keep = [&](const Value& value) { created = value.path(); };
        return askOwner(
            instance.path, Delivery::Paths, keep, [&](auto* mi, auto* context, auto* result, auto* path) {
                return mi->ft->createInstance(mi, context, result, path, clientInstance(instance, path));
            });
    });
}

Status Broker::modify(const Instance& instance, const PropertyList& properties)
{
    // No result is expected, so there is no sink, and the status alone tells the outcome.
    return askOwner(instance.path, Delivery::Nothing, {},
                    [&](auto* mi, auto* context, auto* result, auto* path) {
                        return mi->ft->modifyInstance(mi, context, result, path,
                                                      clientInstance(instance, path), properties.toCmpi());
                    });
}

Status Broker::remove(const Path& path)
{
    return askOwner(path, Delivery::Nothing, {},
                    [](auto* mi, auto... lead) { return mi->ft->deleteInstance(mi, lead...); });
}

Response<MethodResult> Broker::invoke(const Path& target, const std::string& method, const NamedValues& in)
{
    return responseOf<MethodResult>([&](MethodResult& outcome) {
        const Path path = server().resolve(target);
        Provider& provider = providerOf(path, Kind::Method);
        CMPIMethodMI* mi = provider.methodMI();
        // An undeclared method gets through, as on real servers: refusing it is the provider's job.
        const Method* declared = schema().find(path.className)->method(method);

        const Sink keep = [&](const Value& value) {
            // The type must match the declaration exactly. For an undeclared method there is
            // nothing to compare with, and any type is accepted.
            if (declared && value.type() != declared->returnType)
                throw Violation(CMPI_RC_ERR_INVALID_DATA_TYPE,
                                fmt::format("{} returns {}, not {}", method, typeName(declared->returnType),
                                            typeName(value.type())));
            outcome.returned = value;
        };
        return callProvider(&provider, path.nameSpace, Delivery::Data, keep,
                            [&](auto* context, auto* result) {
                                // The provider fills this object. It carries the declaration,
                                // which is null for an undeclared method, so that arguments can be
                                // held against it.
                                auto* out = make<ArgsObject>();
                                out->outgoing = true;
                                out->method = declared;
                                const CMPIStatus status =
                                    mi->ft->invokeMethod(mi, context, result, toCmpi(path), method.c_str(),
                                                         toCmpi(inNamespace(in, path.nameSpace)), out);
                                // The values are copied while the call is still in progress, since
                                // the object ends with it. This happens before the status is
                                // looked at, so out-arguments are kept even when the method
                                // reports an error.
                                outcome.out = out->values;
                                return status;
                            });
    });
}

} // namespace quarn::broker
