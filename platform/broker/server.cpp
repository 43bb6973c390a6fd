/*
 * Builds a broker's state from its settings, finds the providers that serve a class and turns a
 * client's path into the form that providers get. Schema, namespaces and registrations are const
 * once built and are read without the mutex, while the map of providers fills on demand under it.
 * A path's namespace is settled in resolve, then handed down to the references among its keys by
 * the two inNamespace functions, which call each other for nested paths.
 */
#include "broker/server.h"

#include <fmt/format.h>

namespace quarn::broker {

// Members are initialised in the order of their declaration in server.h: schema and registrations
// read options.prefix, and registrations needs namespaces as well, so those declarations must keep
// their order.
Server::Server(Broker& owner, Options settings)
    : broker(owner), options(std::move(settings)),
      schema(Schema::load(options.prefix + "/share/quarn/schema")), namespaces(Namespaces::fromSettings()),
      registrations(readProviders(options.prefix, namespaces)), violations(options.onViolation),
      log(options.onLog), indications(options.onIndication),
      threads(std::make_shared<Threads>(options.virtualTime))
{
}

Provider& Server::provider(const std::string& className)
{
    const std::lock_guard lock(mutex);
    // Map nodes stay where they are, so the reference remains valid after the lock is gone and
    // other classes are added.
    return providers.try_emplace(className, className).first->second;
}

std::vector<Provider*> Server::providersUnder(std::string_view className, Kind kind,
                                              std::string_view nameSpace)
{
    std::vector<Provider*> found;
    // The mutex is left to provider(), which takes it for each match; holding it here too would
    // lock it twice on one thread.
    for (const Registration& registration : registrations) {
        const Class* type = schema.find(registration.className);
        if (type && registration.offers(kind) && registration.serves(nameSpace) &&
            (className.empty() || type->isA(className)))
            found.push_back(&provider(registration.className));
    }
    return found;
}

Path Server::resolve(Path path) const
{
    if (path.nameSpace.empty())
        path.nameSpace = broker.namespaceOf(path.className);
    // Checked before the class, so a path with both wrong fails with the invalid namespace.
    if (!sameName(path.nameSpace, namespaces.product) && !sameName(path.nameSpace, namespaces.interop))
        throw Failure(CMPI_RC_ERR_INVALID_NAMESPACE,
                      fmt::format("there is no namespace {}, only {} and {}", path.nameSpace,
                                  namespaces.product, namespaces.interop));
    const Class* type = schema.find(path.className);
    if (!type)
        throw Failure(CMPI_RC_ERR_INVALID_CLASS, "there is no class " + path.className);
    if (options.dialect.completesRequests)
        path.className = type->name;
    path.keys = inNamespace(path.keys, path.nameSpace);
    return path;
}

Value inNamespace(const Value& value, const std::string& nameSpace)
{
    if (value.isNull())
        return value;
    if (isArray(value.type())) {
        std::vector<Value> elements;
        for (const Value& element : value.elements())
            elements.push_back(inNamespace(element, nameSpace));
        return Value::array(elementOf(value.type()), std::move(elements));
    }
    if (value.type() != CMPI_ref)
        return value;
    const Path& path = value.path();
    const std::string& own = path.nameSpace.empty() ? nameSpace : path.nameSpace;
    // Keys inherit from the nearest path: in a reference with namespace "a" inside a value given
    // "b", a nested reference without one gets "a".
    return Path{own, path.className, inNamespace(path.keys, own)};
}

NamedValues inNamespace(const NamedValues& values, const std::string& nameSpace)
{
    NamedValues result;
    for (const auto& [name, value] : values)
        result.set(name, inNamespace(value, nameSpace));
    return result;
}

} // namespace quarn::broker
