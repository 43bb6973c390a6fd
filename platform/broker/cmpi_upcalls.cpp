// The broker's functions through which a provider becomes a client of the others.
#include "broker/attachment.h"
#include "broker/convert.h"
#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/server.h"

namespace quarn::broker {
namespace {

// The common gate of the upcalls: it demands a scope for the calling thread, checks the context
// handle, lets mayFail step in, and then hands out the broker. The ContextObject is looked up for
// the check alone, so its result is dropped.
Broker& enter(const CMPIContext* context)
{
    Scope::required();
    ContextObject::of(context);
    mayFail();
    return server().broker;
}

// Turns a failed status into an exception with the same code and message. The upcalls can then be
// written as if the broker's calls succeed, and the enclosing answer or perform deals with the
// rest.
void check(const Status& status)
{
    if (!status.ok())
        throw Failure(status.code, status.message);
}

// The reply is taken by value so that its content can be moved out. The check comes first, so the
// value of a failed reply is never used.
template <class T>
T valueOf(Response<T> reply)
{
    check(reply);
    return std::move(reply.value);
}

// Makes one enumeration out of a whole reply: paths become elements of type CMPI_ref, and anything
// else CMPI_instance. The type comes from T and not from the elements, so an enumeration with no
// elements still has the right one.
template <class T>
CMPIEnumeration* enumerationOf(Response<std::vector<T>> reply)
{
    check(reply);
    std::vector<Value> values;
    for (T& object : reply.value)
        values.emplace_back(std::move(object));
    return make<EnumerationObject>(std::is_same_v<T, Path> ? CMPI_ref : CMPI_instance, std::move(values));
}

/// A client may leave the namespace to the broker, but a provider may not.
Path target(const CMPIObjectPath* handle)
{
    Path path = fromCmpi(handle);
    if (path.nameSpace.empty())
        throw Violation(CMPI_RC_ERR_INVALID_NAMESPACE, "a path of " + path.className + " has no namespace");
    return path;
}

AssociationFilter filterOf(const char* assocClass, const char* resultClass, const char* role,
                           const char* resultRole)
{
    // A null name becomes an empty text, because a string cannot be made from a null pointer.
    const auto text = [](const char* given) { return given ? given : ""; };
    return {text(assocClass), text(resultClass), text(role), text(resultRole)};
}

// Indications are added to the server's own collection and do not go through the broker's
// operations.
CMPIStatus deliverIndication(const CMPIBroker*, const CMPIContext* context, const char* nameSpace,
                             const CMPIInstance* handle)
{
    return perform(__func__, [&] {
        // Called for its checks alone; the broker it returns is not needed.
        enter(context);
        const InstanceObject& indication = InstanceObject::of(handle);
        if (!indication.type.indication)
            throw Violation(CMPI_RC_ERR_INVALID_PARAMETER, indication.type.name + " is not an indication");
        // The context may have no provider, and then the test for enabled indications is skipped.
        // It also applies only under a dialect that refuses; under the others, the indication is
        // added even while the provider's indications are disabled.
        const Provider* provider = ContextObject::of(context).provider;
        // This is a Failure and not a Violation, unlike the wrong class above.
        if (dialect().refusesWhileDisabled && provider && !provider->indicationsEnabled)
            throw Failure(CMPI_RC_ERR_FAILED, "indications are not enabled");
        server().indications.add({required(nameSpace), *indication.instance});
    });
}

CMPIEnumeration* enumerateInstanceNames(const CMPIBroker*, const CMPIContext* context,
                                        const CMPIObjectPath* handle, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // The path is converted once, since both its class and its namespace are needed. A missing
        // namespace is therefore reported before enter makes its checks.
        const Path path = target(handle);
        return enumerationOf(enter(context).enumerateNames(path.className, path.nameSpace));
    });
}

CMPIEnumeration* enumerateInstances(const CMPIBroker*, const CMPIContext* context,
                                    const CMPIObjectPath* handle, const char** properties, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const Path path = target(handle);
        return enumerationOf(
            enter(context).enumerate(path.className, PropertyList::fromCmpi(properties), path.nameSpace));
    });
}

// Every query is refused, whatever its language. None of the arguments is looked at, so the status
// is set directly, without answer or enter.
CMPIEnumeration* execQuery(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                           const char*, CMPIStatus* status)
{
    setStatus(status, CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED);
    return nullptr;
}

CMPIInstance* getInstance(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                          const char** properties, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // The nesting fixes the order: enter checks the thread and the context, target converts
        // the path, get asks the broker, and valueOf throws on a failure before toCmpi makes a
        // handle.
        return toCmpi(valueOf(enter(context).get(target(path), PropertyList::fromCmpi(properties))));
    });
}

CMPIObjectPath* createInstance(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                               const CMPIInstance* instance, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // The path argument says where the instance goes, and the instance gives its properties
        // alone: a path of its own is not used. What returns is the path from the broker's reply,
        // which need not equal the one given.
        return make<PathObject>(
            valueOf(enter(context).create({target(path), fromCmpi(instance).properties})));
    });
}

CMPIStatus modifyInstance(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                          const CMPIInstance* instance, const char** properties)
{
    return perform(__func__, [&] {
        // As in createInstance, the path argument decides which instance is meant, even if the
        // instance carries another path. The property list goes to the broker beside the new
        // values.
        check(enter(context).modify({target(path), fromCmpi(instance).properties},
                                    PropertyList::fromCmpi(properties)));
    });
}

CMPIStatus deleteInstance(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path)
{
    // There is no value to return, so check alone turns a failed reply into an exception.
    return perform(__func__, [&] { check(enter(context).remove(target(path))); });
}

CMPIEnumeration* associators(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                             const char* assocClass, const char* resultClass, const char* role,
                             const char* resultRole, const char** properties, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // The filter only gathers names and cannot refuse the call, so it can be built before
        // enter makes its checks.
        const AssociationFilter filter = filterOf(assocClass, resultClass, role, resultRole);
        return enumerationOf(
            enter(context).associators(target(path), filter, PropertyList::fromCmpi(properties)));
    });
}

CMPIEnumeration* associatorNames(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                                 const char* assocClass, const char* resultClass, const char* role,
                                 const char* resultRole, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const AssociationFilter filter = filterOf(assocClass, resultClass, role, resultRole);
        return enumerationOf(enter(context).associatorNames(target(path), filter));
    });
}

CMPIEnumeration* references(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                            const char* resultClass, const char* role, const char** properties,
                            CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // The object asked for here is the association itself, so its class goes in as the result
        // class. The class of the association and the role of the far end have no parameters in
        // this call and are passed as null, which filterOf turns into empty texts. The same holds
        // for referenceNames.
        const AssociationFilter filter = filterOf(nullptr, resultClass, role, nullptr);
        return enumerationOf(
            enter(context).references(target(path), filter, PropertyList::fromCmpi(properties)));
    });
}

CMPIEnumeration* referenceNames(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                                const char* resultClass, const char* role, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const AssociationFilter filter = filterOf(nullptr, resultClass, role, nullptr);
        return enumerationOf(enter(context).referenceNames(target(path), filter));
    });
}

CMPIData invokeMethod(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                      const char* method, const CMPIArgs* in, CMPIArgs* out, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // A failed call throws here, so the provider's out arguments change only after a success.
        const MethodResult result =
            valueOf(enter(context).invoke(target(path), required(method), fromCmpi(in)));
        // The values are added to what the provider's object already holds. The handle is looked
        // up inside the loop, so a method without out values does not touch it.
        for (const auto& [name, value] : result.out)
            ArgsObject::of(out).values.set(name, value);
        return toData(result.returned);
    });
}

// Changes one property by way of a modify of the whole instance.
CMPIStatus setProperty(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                       const char* name, const CMPIValue* value, CMPIType type)
{
    return perform(__func__, [&] {
        // The change carries a single property, and the list passed with it names the same one, so
        // the broker is not asked to touch the others. The path, the name and the value are all
        // converted before enter makes its checks.
        const Instance change{target(path), {{required(name), fromCmpi(value, type)}}};
        check(enter(context).modify(change, {name}));
    });
}

CMPIData getProperty(const CMPIBroker*, const CMPIContext* context, const CMPIObjectPath* path,
                     const char* name, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // Asks the broker for the instance with a list of just this property, and not for all that
        // it has.
        const CMPIInstance* instance = toCmpi(valueOf(enter(context).get(target(path), {required(name)})));
        // The value is read through the instance's own function table, so the dialect's rules for
        // nulls and empty arrays apply here as they do to any instance. The status goes along, so
        // that the inner call can report a name that the instance lacks.
        return instance->ft->getProperty(instance, name, status);
    });
}

} // namespace

CMPIBrokerFT brokerTable(const Dialect& dialect)
{
    // Only the capabilities and the version depend on the dialect; the functions are the same for
    // all servers, and those for attaching threads are defined apart from the upcalls.
    return {.brokerCapabilities = dialect.capabilities,
            .brokerVersion = dialect.brokerVersion,
            .brokerName = "quarn-broker",
            .prepareAttachThread = prepareAttachThread,
            .attachThread = attachThread,
            .detachThread = detachThread,
            .deliverIndication = deliverIndication,
            .enumerateInstanceNames = enumerateInstanceNames,
            .getInstance = getInstance,
            .createInstance = createInstance,
            .modifyInstance = modifyInstance,
            .deleteInstance = deleteInstance,
            .execQuery = execQuery,
            .enumerateInstances = enumerateInstances,
            .associators = associators,
            .associatorNames = associatorNames,
            .references = references,
            .referenceNames = referenceNames,
            .invokeMethod = invokeMethod,
            .setProperty = setProperty,
            .getProperty = getProperty};
}

} // namespace quarn::broker
