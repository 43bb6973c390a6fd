/*
 * Reads keys, properties, classes and namespaces out of CMPI objects, and builds paths and arrays
 * for providers. The work runs inside guarded, so the helpers report a missing or wrongly typed
 * value by throwing Error. Functions that are given no broker take the thread's own from
 * threadBroker. Lists of uint16 carry the number in the element pointer itself, so the code that
 * fills such a list and the code that reads it must keep to that form.
 */
#include "cmpikit/objects.h"

#include "support/cim.h"
#include "support/records.h"
#include "thread_broker.h"

#include <fmt/format.h>

using namespace quarn;
using kit::threadBroker;

namespace {

// A null key is reported as missing, any other as not being what was wanted, for example "The key
// InstanceID of the path is not a text". A null path is tested here, so classOf is never asked
// about one.
[[noreturn]] void refuseKey(Path path, const char* name, const Datum& key, const char* wanted)
{
    const std::string problem = key.isNull() ? "is missing" : fmt::format("is not {}", wanted);
    throw Error(CMPI_RC_ERR_INVALID_PARAMETER,
                fmt::format("The key {} of {} {}", name, path ? classOf(path) : "the path", problem));
}

const char* textKey(Path path, const char* name)
{
    // The Datum is gone when the caller uses the returned pointer, so this relies on the text
    // living outside the Datum.
    const Datum key = keyOf(path, name);
    if (const char* text = key.text())
        return text;
    // refuseKey does not return, so a caller of textKey never sees null.
    refuseKey(path, name, key, "a text");
}

/// A client may leave the namespace out of a reference, which then is that of the path that holds it.
void completeNamespace(CMPIObjectPath* reference, Path holder)
{
    // No status is asked for; the text alone decides, and null and empty both count as left out.
    const char* own = textOf(reference->ft->getNameSpace(reference, nullptr));
    if (!own || !*own)
        check(reference->ft->setNameSpace(reference, namespaceOf(holder)));
}

/// A property that the class declares with another type is null already, and one server would retype it.
bool takesNull(const Datum& property, CMPIType type)
{
    // A declared CMPI_string also takes a row given as CMPI_chars, but a declared CMPI_chars does
    // not take CMPI_string.
    const auto same = [](CMPIType declared, CMPIType given) {
        return declared == given || (declared == CMPI_string && given == CMPI_chars);
    };
    // CMPI_null tells nothing of the declared type, so there is nothing to contradict the given
    // one and the property is accepted.
    return property.isNull() && (same(property.type(), type) || property.type() == CMPI_null);
}

} // namespace

char* getKeyAsChar(CMPIStatus* status, const CMPIObjectPath* path, const char* name)
{
    return guarded(threadBroker(), status, [&] { return newText(textKey(path, name)); });
}

const char* getKeyAsConstChar(CMPIStatus* status, const CMPIObjectPath* path, const char* name)
{
    // Hands out the pointer found in the key, where getKeyAsChar passes it through newText. The
    // caller must not free this one.
    return guarded(threadBroker(), status, [&] { return textKey(path, name); });
}

CMPIData getObjectPathKey(const CMPIBroker* broker, CMPIStatus* status, const CMPIObjectPath* path,
                          const char* name, CMPIType type)
{
    return guarded(broker, status, [&] {
        const Datum key = keyOf(path, name);
        // The type must match exactly; CMPI_chars is not taken for CMPI_string here. A null
        // reference is refused as well, because completeNamespace dereferences it.
        if (key.isNull() || key.type() != type || (type == CMPI_ref && !key.reference()))
            refuseKey(path, name, key, type == CMPI_ref ? "a reference" : "of its type");
        // The reference is completed in place and before the data is returned, so the caller
        // receives a path with a namespace.
        if (type == CMPI_ref)
            completeNamespace(key.data().value.ref, path);
        return key.data();
    });
}

char* getPropertyAsChar(CMPIStatus* status, const CMPIInstance* instance, const char* name)
{
    return guarded(threadBroker(), status, [&] {
        // A property without text is an error, while an empty text passes.
        const char* text = propertyOf(instance, name).text();
        if (!text)
            throw Error(CMPI_RC_ERR_INVALID_PARAMETER, fmt::format("The property {} has no text", name));
        return newText(text);
    });
}

const char* getNamespaceAsConstChar(CMPIStatus* status, const CMPIObjectPath* path)
{
    return guarded(threadBroker(), status, [&] {
        // A null path skips the call and ends in the same error as a path whose namespace is
        // empty.
        const char* name =
            path ? textOf(checked([&](CMPIStatus* own) { return path->ft->getNameSpace(path, own); }))
                 : nullptr;
        if (!name || !*name)
            throw Error(CMPI_RC_ERR_INVALID_NAMESPACE, "The path has no namespace");
        return name;
    });
}

char* getObjectPathClass(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return guarded(broker, status, [&] { return newText(classOf(path)); });
}

char* getSourceInstanceModelPath(CMPIStatus* status, const CMPIInstance* instance)
{
    return guarded(threadBroker(), status, [&] {
        Path path = pathOf(instance);
        return newText(
            allocated(textOf(checked([&](CMPIStatus* own) { return path->ft->toString(path, own); }))));
    });
}

CMPIObjectPath* createCMPIObjectPath(const CMPIBroker* broker, CMPIStatus* status,
                                     const CMPIObjectPath* namespacePath, const char* className)
{
    return guarded(broker, status, [&] { return newPath(broker, namespaceOf(namespacePath), className); });
}

CMPIObjectPath* getClassObjectPath(const CMPIBroker* broker, const CMPIContext*,
                                   const CMPIObjectPath* namespacePath, const char* className,
                                   CMPIStatus* status)
{
    // The context plays no part, and the class is not looked up: the path is made from the
    // namespace and the name alone.
    return createCMPIObjectPath(broker, status, namespacePath, className);
}

void addEmptyPropertyArray(const CMPIBroker* broker, CMPIStatus*, CMPIInstance* instance,
                           const EmptyCMPIProperty* table, const char** properties)
{
    // The status parameter is left untouched, so the caller cannot learn of a failure from it.
    guarded(broker, nullptr, [&] {
        const ListedNames listed(properties);
        // The table ends at the row whose mName is null, and a null instance ends the loop before
        // the first row. Unlisted names are passed over before the instance is asked for the
        // property.
        for (const EmptyCMPIProperty* row = table; instance && row->mName; ++row)
            if (listed.has(row->mName) && takesNull(propertyOf(instance, row->mName), row->mType))
                setProperty(instance, row->mName, {.type = row->mType, .isNull = true});
    });
}

void addUINT16ToList(const CMPIBroker* broker, CMPIStatus* status, VRKList list, uint16_t value)
{
    guarded(broker, status, [&] {
        // The number becomes the pointer, so the list owns no memory for it and its elements must
        // not be freed or dereferenced. A value of 0 is stored as a null element.
        if (!VRKList_append(list, reinterpret_cast<void*>(uintptr_t{value})))
            throw std::bad_alloc();
    });
}

CMPIArray* createArrayFromUINT16List(const CMPIBroker* broker, CMPIStatus* status, VRKList list)
{
    return guarded(broker, status, [&] {
        std::vector<uint16_t> values;
        // Undoes the cast in addUINT16ToList: a 5 stored as the pointer value 5 comes back as 5. A
        // list of real pointers would give meaningless numbers.
        for (const void* element : elementsOf<void>(list))
            values.push_back(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(element)));
        return toValue(broker, values).value.array;
    });
}

CMPIArray* convertListToArray(const CMPIBroker* broker, CMPIStatus* status, VRKList list, CMPIType type)
{
    return guarded(broker, status, [&] {
        // The elements do not carry their type, so another type cannot be converted by looking at
        // the list.
        if (type != CMPI_uint16A)
            throw Error("Only a list of uint16 can be made an array");
        return createArrayFromUINT16List(broker, status, list);
    });
}
