/*
 * Fetches another provider's instances, or just their names, through the broker's function table.
 * Both ways in start an enumeration and turn it into an array. enumerateOnServer returns that
 * array to its caller, whereas forEachOnServer walks it and then releases the enumeration itself.
 */
#include "support/upcalls.h"

#include <memory>

namespace quarn {
namespace {

const CMPIEnumeration* enumerate(const Call& call, Path classPath, Form form, PropertyList properties)
{
    const CMPIBrokerFT& server = *call.broker->bft;
    return checked([&](CMPIStatus* status) {
        // This call takes no property list, so properties has no effect on names.
        if (form == Form::Names)
            return server.enumerateInstanceNames(call.broker, call.context, classPath, status);
        return server.enumerateInstances(call.broker, call.context, classPath, properties, status);
    });
}

CMPIArray* arrayOf(const CMPIEnumeration* objects)
{
    return checked([&](CMPIStatus* status) { return objects->ft->toArray(objects, status); });
}

} // namespace

Path classPathOnHost(const CMPIBroker* broker, Path hostPath, const char* namespaceName,
                     const char* className)
{
    CMPIObjectPath* path = newPath(broker, namespaceName, className);
    // An empty host name counts as none and is not written to the path.
    if (const char* host = textOf(hostPath->ft->getHostname(hostPath, nullptr)); host && *host)
        check(path->ft->setHostname(path, host));
    return path;
}

CMPIArray* enumerateOnServer(const Call& call, Path classPath, Form form, PropertyList properties)
{
    const CMPIEnumeration* objects = enumerate(call, classPath, form, properties);
    // The enumeration can be null even when no failure was reported, and arrayOf reads its
    // function table.
    return objects ? arrayOf(objects) : nullptr;
}

void forEachOnServer(const Call& call, Path classPath, Form form,
                     const std::function<void(const Datum&)>& visit, PropertyList properties)
{
    // sfcb frees what a thread of ours leaves at the thread's end, and there frees an enumeration's array a
    // second time; released while the thread runs, the two are freed once.
    auto* objects = const_cast<CMPIEnumeration*>(enumerate(call, classPath, form, properties));
    if (!objects)
        return;
    // Set up before the array is made, so that the enumeration is released even if toArray or
    // visit throws, and not before the last visit has returned.
    const std::unique_ptr<CMPIEnumeration, void (*)(CMPIEnumeration*)> releasing(
        objects, [](CMPIEnumeration* enumeration) { enumeration->ft->release(enumeration); });
    for (const Datum& element : elementsOf(arrayOf(objects)))
        visit(element);
}

} // namespace quarn
