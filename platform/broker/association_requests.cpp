// Requests to association providers.
#include "broker/convert.h"
#include "broker/responses.h"
#include "broker/server.h"

namespace quarn::broker {
namespace {

/// The last parameter is the association class as the provider is to see it.
using AssociationOperation = std::function<CMPIStatus(CMPIAssociationMI*, const CMPIContext*,
                                                      const CMPIResult*, const CMPIObjectPath*, const char*)>;

// An absent filter is an empty string here but a null pointer to a provider. The result borrows
// from the text, which must therefore outlive the provider's call.
const char* orNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

/// The providers of those associations under `assocClass` that can have the source at one end.
std::vector<Provider*> providersFor(const Path& source, const std::string& assocClass)
{
    const Schema& schema = server().schema;
    // A class the schema does not know is the client's error and not an empty answer. An empty
    // name means that no association class was asked for, so it skips the check.
    if (!assocClass.empty() && !schema.find(assocClass))
        throw Failure(CMPI_RC_ERR_INVALID_PARAMETER, "there is no class " + assocClass);
    std::vector<Provider*> providers =
        server().providersUnder(assocClass, Kind::Association, source.nameSpace);
    // Drops a provider if none of its association's reference members can hold the source. With
    // ends of classes A and B, a source of a subclass of A keeps the provider, whichever end that
    // is. Roles are not looked at here; they go to the provider as filters.
    std::erase_if(providers, [&](const Provider* provider) {
        return std::ranges::none_of(schema.find(provider->className)->references, [&](const Member* end) {
            return schema.isA(source.className, end->className);
        });
    });
    return providers;
}

// The common path of the four operations below: resolve the source, choose the providers, and call
// each with the same sink. `operation` makes the actual call and adds the filters that only its
// kind of request has.
template <class T>
Response<std::vector<T>> traverse(const Path& given, const std::string& assocClass,
                                  const AssociationOperation& operation)
{
    constexpr Delivery delivery = std::is_same_v<T, Path> ? Delivery::Paths : Delivery::Instances;
    auto response = collect<T>([&](const Sink& sink) {
        const Path source = server().resolve(given);
        return askEach(providersFor(source, assocClass), [&](Provider& provider) {
            CMPIAssociationMI* mi = provider.associationMI();
            // Where the dialect names the association class, a provider sees its own class even if
            // the client named a base class or none. Otherwise it sees the client's text, or null
            // if that is empty.
            const std::string& named = dialect().namesAssociationClass ? provider.className : assocClass;
            return callProvider(&provider, source.nameSpace, delivery, sink,
                                [&](auto* context, auto* result) {
                                    return operation(mi, context, result, toCmpi(source), orNull(named));
                                });
        });
    });
    response.traversal = true;
    return response;
}

} // namespace

Response<std::vector<Path>> Broker::associatorNames(const Path& source, const AssociationFilter& filter)
{
    // `lead` stands for the context, the result, the source path and the association class, in the
    // order in which the provider's functions take them, so the filters simply follow.
    return traverse<Path>(source, filter.assocClass, [&](auto* mi, auto... lead) {
        return mi->ft->associatorNames(mi, lead..., orNull(filter.resultClass), orNull(filter.role),
                                       orNull(filter.resultRole));
    });
}

Response<std::vector<Instance>> Broker::associators(const Path& source, const AssociationFilter& filter,
                                                    const PropertyList& properties)
{
    // The same property list goes to the provider and to withListedKeys, which works on the
    // finished response.
    return withListedKeys(traverse<Instance>(source, filter.assocClass,
                                             [&](auto* mi, auto... lead) {
                                                 return mi->ft->associators(
                                                     mi, lead..., orNull(filter.resultClass),
                                                     orNull(filter.role), orNull(filter.resultRole),
                                                     properties.toCmpi());
                                             }),
                          properties);
}

Response<std::vector<Path>> Broker::referenceNames(const Path& source, const AssociationFilter& filter)
{
    // For references the result is the association itself, so resultClass takes the place of
    // assocClass in choosing providers. The filter's assocClass and resultRole are not read.
    return traverse<Path>(source, filter.resultClass, [&](auto* mi, auto... lead) {
        return mi->ft->referenceNames(mi, lead..., orNull(filter.role));
    });
}

Response<std::vector<Instance>> Broker::references(const Path& source, const AssociationFilter& filter,
                                                   const PropertyList& properties)
{
    return withListedKeys(traverse<Instance>(source, filter.resultClass,
                                             [&](auto* mi, auto... lead) {
                                                 return mi->ft->references(mi, lead..., orNull(filter.role),
                                                                           properties.toCmpi());
                                             }),
                          properties);
}

} // namespace quarn::broker
