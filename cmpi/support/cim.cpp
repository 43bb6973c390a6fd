#include "support/cim.h"

#include "cmpikit/associations.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace quarn {
namespace {

/// The servers differ in the code and the state of what is missing, but each gives a failed status.
template <class Read>
Datum lookUp(Read read)
{
    CMPIStatus status = statusOk;
    const CMPIData data = read(&status);
    switch (status.rc) {
    case CMPI_RC_OK:
        return data.state & CMPI_notFound ? Datum() : Datum(data);
    case CMPI_RC_ERR_NOT_FOUND:
    case CMPI_RC_ERR_NO_SUCH_PROPERTY:
        return {};
    default:
        check(status);
        return {};
    }
}

void checkSetting(const CMPIStatus& status, const char* name)
{
    if (status.rc == CMPI_RC_OK)
        return;
    const char* reason = messageOf(status);
    throw Error("The CIM server refused " + std::string(name) + " with code " + std::to_string(status.rc) +
                (reason ? std::string(": ") + reason : ""));
}

template <class Signed>
std::optional<uint64_t> unlessNegative(Signed value)
{
    return value < 0 ? std::nullopt : std::optional(static_cast<uint64_t>(value));
}

} // namespace

bool Datum::isNull() const
{
    // One server marks a key that is an empty text as null, though the text is there.
    if (mData.type == CMPI_string && (mData.state & CMPI_keyValue))
        return !mData.value.string;
    return mData.state & (CMPI_nullValue | CMPI_notFound | CMPI_badValue);
}

const char* Datum::text() const
{
    return holds(CMPI_string) ? textOf(mData.value.string) : holds(CMPI_chars) ? mData.value.chars : nullptr;
}

std::optional<uint64_t> Datum::number() const
{
    switch (isNull() ? CMPI_null : mData.type) {
    case CMPI_uint8:
        return mData.value.uint8;
    case CMPI_uint16:
        return mData.value.uint16;
    case CMPI_uint32:
        return mData.value.uint32;
    case CMPI_uint64:
        return mData.value.uint64;
    case CMPI_sint8:
        return unlessNegative(mData.value.sint8);
    case CMPI_sint16:
        return unlessNegative(mData.value.sint16);
    case CMPI_sint32:
        return unlessNegative(mData.value.sint32);
    case CMPI_sint64:
        return unlessNegative(mData.value.sint64);
    default:
        return std::nullopt;
    }
}

std::optional<bool> Datum::flag() const
{
    return holds(CMPI_boolean) ? std::optional(mData.value.boolean != 0) : std::nullopt;
}

Path Datum::reference() const
{
    return holds(CMPI_ref) ? mData.value.ref : nullptr;
}

const CMPIInstance* Datum::instance() const
{
    return holds(CMPI_instance) ? mData.value.inst : nullptr;
}

const CMPIArray* Datum::array() const
{
    return (mData.type & CMPI_ARRAY) && !isNull() ? mData.value.array : nullptr;
}

Datum keyOf(Path path, const char* name)
{
    return path ? lookUp([&](CMPIStatus* status) { return path->ft->getKey(path, name, status); }) : Datum();
}

Datum propertyOf(const CMPIInstance* instance, const char* name)
{
    if (!instance)
        return {};
    return lookUp([&](CMPIStatus* status) { return instance->ft->getProperty(instance, name, status); });
}

Datum argumentOf(const CMPIArgs* arguments, const char* name)
{
    if (!arguments)
        return {};
    return lookUp([&](CMPIStatus* status) { return arguments->ft->getArg(arguments, name, status); });
}

std::vector<Datum> elementsOf(const CMPIArray* array)
{
    std::vector<Datum> elements;
    const CMPICount size =
        array ? checked([&](CMPIStatus* status) { return array->ft->getSize(array, status); }) : 0;
    elements.reserve(size);
    for (CMPICount i = 0; i < size; ++i)
        elements.emplace_back(
            checked([&](CMPIStatus* status) { return array->ft->getElementAt(array, i, status); }));
    return elements;
}

std::vector<Path> pathsIn(const CMPIArray* array)
{
    std::vector<Path> paths;
    for (const Datum& element : elementsOf(array))
        if (Path path = element.reference())
            paths.push_back(path);
    return paths;
}

std::vector<Key> keysOf(Path path)
{
    std::vector<Key> keys;
    const CMPICount count = checked([&](CMPIStatus* status) { return path->ft->getKeyCount(path, status); });
    keys.reserve(count);
    for (CMPICount i = 0; i < count; ++i) {
        CMPIString* name = nullptr;
        const CMPIData data =
            checked([&](CMPIStatus* status) { return path->ft->getKeyAt(path, i, &name, status); });
        keys.push_back({allocated(textOf(name)), Datum(data)});
    }
    return keys;
}

std::string keyText(Path path, const char* name)
{
    return checked([&](CMPIStatus* status) { return getKeyAsConstChar(status, path, name); });
}

Path keyReference(const CMPIBroker* broker, Path path, const char* name)
{
    return checked([&](CMPIStatus* status) { return getObjectPathKey(broker, status, path, name, CMPI_ref); })
        .value.ref;
}

std::string propertyText(const CMPIInstance* instance, const char* name)
{
    return checked([&](CMPIStatus* status) { return Text(getPropertyAsChar(status, instance, name)); })
        .string();
}

const char* textOf(const CMPIString* string)
{
    return string ? string->ft->getCharPtr(string, nullptr) : nullptr;
}

const char* classOf(Path path)
{
    const char* name =
        textOf(checked([&](CMPIStatus* status) { return path->ft->getClassName(path, status); }));
    return name ? name : "";
}

const char* namespaceOf(Path path)
{
    return checked([&](CMPIStatus* status) { return getNamespaceAsConstChar(status, path); });
}

Path pathOf(const CMPIInstance* instance)
{
    return allocated(
        checked([&](CMPIStatus* status) { return instance->ft->getObjectPath(instance, status); }));
}

DateTime DateTime::now()
{
    using namespace std::chrono;
    const auto elapsed = duration_cast<std::chrono::microseconds>(system_clock::now().time_since_epoch());
    return {static_cast<uint64_t>(elapsed.count()), false};
}

const CMPIValue* Value::pointer() const
{
    if (isNull)
        return nullptr;
    return type == CMPI_chars ? reinterpret_cast<const CMPIValue*>(value.chars) : &value;
}

Value toValue(const CMPIBroker*, bool value)
{
    return {CMPI_boolean, {.boolean = value}};
}

Value toValue(const CMPIBroker*, uint8_t value)
{
    return {CMPI_uint8, {.uint8 = value}};
}

Value toValue(const CMPIBroker*, uint16_t value)
{
    return {CMPI_uint16, {.uint16 = value}};
}

Value toValue(const CMPIBroker*, uint32_t value)
{
    return {CMPI_uint32, {.uint32 = value}};
}

Value toValue(const CMPIBroker*, uint64_t value)
{
    return {CMPI_uint64, {.uint64 = value}};
}

Value toValue(const CMPIBroker*, int16_t value)
{
    return {CMPI_sint16, {.sint16 = value}};
}

Value toValue(const CMPIBroker*, int64_t value)
{
    return {CMPI_sint64, {.sint64 = value}};
}

Value toValue(const CMPIBroker*, float value)
{
    return {CMPI_real32, {.real32 = value}};
}

Value toValue(const CMPIBroker*, const char* text)
{
    return {text ? CMPI_chars : CMPI_string, {.chars = const_cast<char*>(text)}, !text};
}

Value toValue(const CMPIBroker* broker, const std::string& text)
{
    return toValue(broker, text.c_str());
}

Value toValue(const CMPIBroker* broker, DateTime time)
{
    CMPIDateTime* dateTime = checked([&](CMPIStatus* status) {
        return broker->eft->newDateTimeFromBinary(broker, time.microseconds, time.isInterval, status);
    });
    return {CMPI_dateTime, {.dateTime = allocated(dateTime)}};
}

Value toValue(const CMPIBroker*, Path path)
{
    return {CMPI_ref, {.ref = const_cast<CMPIObjectPath*>(path)}, !path};
}

Value toValue(const CMPIBroker*, const CMPIInstance* instance)
{
    return {CMPI_instance, {.inst = const_cast<CMPIInstance*>(instance)}, !instance};
}

Value toValue(const CMPIBroker*, const CMPIArray* array)
{
    const CMPIType type =
        checked([&](CMPIStatus* status) { return allocated(array)->ft->getSimpleType(array, status); });
    return {static_cast<CMPIType>(type | CMPI_ARRAY), {.array = const_cast<CMPIArray*>(array)}};
}

CMPIArray* newArray(const CMPIBroker* broker, size_t size, CMPIType type)
{
    const auto elementType = static_cast<CMPIType>(type & ~CMPI_ARRAY);
    return allocated(checked([&](CMPIStatus* status) {
        return broker->eft->newArray(broker, static_cast<CMPICount>(size), elementType, status);
    }));
}

void setElement(const CMPIBroker* broker, CMPIArray* array, size_t index, Value value)
{
    // One server does not take plain characters into an array of strings.
    if (value.type == CMPI_chars) {
        CMPIString* string = checked(
            [&](CMPIStatus* status) { return broker->eft->newString(broker, value.value.chars, status); });
        value = {CMPI_string, {.string = allocated(string)}};
    }
    checkSetting(array->ft->setElementAt(array, static_cast<CMPICount>(index), value.pointer(), value.type),
                 "an array element");
}

CMPIObjectPath* newPath(const CMPIBroker* broker, const char* namespaceName, const char* className)
{
    return allocated(checked([&](CMPIStatus* status) {
        return broker->eft->newObjectPath(broker, namespaceName, className, status);
    }));
}

void addKey(CMPIObjectPath* path, const char* name, const Value& value)
{
    if (value.isNull)
        throw Error("The key " + std::string(name) + " of " + classOf(path) + " has no value");
    checkSetting(path->ft->addKey(path, name, value.pointer(), value.type), name);
}

ListedNames::ListedNames(PropertyList properties) : mProperties(properties)
{
    for (const char* const* name = properties; name && *name; ++name)
        mOpenings |= openingOf(*name);
}

bool ListedNames::isListed(const char* name) const
{
    const auto folded = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter | 0x20 : letter; };
    for (const char* const* listed = mProperties; *listed; ++listed) {
        // Most listed names differ from it in their first letter.
        if (folded(name[0]) != folded(**listed))
            continue;
        // Clients mostly give a name in the case of the class.
        if (std::strcmp(name, *listed) == 0)
            return true;
        const char* a = name;
        const char* b = *listed;
        for (; *a && folded(*a) == folded(*b); ++a, ++b) {
        }
        if (*a == *b)
            return true;
    }
    return false;
}

CMPIObjectPath* classPath(const CMPIBroker* broker, const char* namespaceName, const char* className)
{
    return allocated(checked(
        [&](CMPIStatus* status) { return getClassOnlyPath(broker, status, namespaceName, className); }));
}

namespace {

CMPIInstance* made(const CMPIBroker* broker, Path path)
{
    return allocated(
        checked([&](CMPIStatus* status) { return broker->eft->newInstance(broker, path, status); }));
}

} // namespace

CMPIInstance* newInstance(const CMPIBroker* broker, Path path, PropertyList properties)
{
    return properties ? newInstance(broker, path, properties, keysOf(path)) : made(broker, path);
}

CMPIInstance* newInstance(const CMPIBroker* broker, PathSource path, PropertyList properties,
                          std::span<const Key> keys, const InstanceClass& of)
{
    return newInstance(broker, path, ListedNames(properties), keys, of);
}

CMPIInstance* newInstance(const CMPIBroker* broker, PathSource path, const ListedNames& listed,
                          std::span<const Key> keys, const InstanceClass& of)
{
    // A key is a property only where the list asks for it. A numeric key is left to the class: the servers
    // hand it back in a width of their own.
    const PropertyList properties = listed.properties();
    // Asked once for each key: a link asks for every instance.
    constexpr size_t maxKeys = 32; // More than any class has.
    if (keys.size() > maxKeys)
        throw Error("An instance has too many keys");
    uint64_t settable = 0; ///< A bit for each key that is set as a property.
    for (size_t i = 0; i < keys.size(); ++i)
        if ((keys[i].value.text() || keys[i].value.reference()) && listed.has(keys[i].name))
            settable |= uint64_t{1} << i;
    const auto setKeys = [&](CMPIInstance* instance) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!(settable >> i & 1))
                continue;
            if (const char* text = keys[i].value.text())
                setProperty(instance, keys[i].name, toValue(broker, text));
            else
                setProperty(instance, keys[i].name, toValue(broker, keys[i].value.reference()));
        }
        return instance;
    };
    if (!properties)
        return setKeys(made(broker, path()));
    // Without the filter, one server would send the class's defaults for what was not asked for. Its filter
    // copies into a new instance every property that the list or a key names, and builds the instance's path,
    // and a key that is a reference is dear to read and to copy. So the filter goes on an instance that has
    // no keys yet, and they are set after it; a key that is not set so comes with the whole path. Both
    // servers take the key list from the instance, and ignore ours. One path of the class serves a request,
    // since the other server pays for every path that a request makes until the request ends.
    CMPIInstance* instance = made(
        broker, of.classOnly ? of.classOnly
                             : classPath(broker, of.namespaceName ? of.namespaceName : namespaceOf(path()),
                                         of.className ? of.className : classOf(path())));
    const char* noKeys[] = {nullptr};
    check(instance->ft->setPropertyFilter(instance, properties, noKeys));
    if (settable != (uint64_t{1} << keys.size()) - 1)
        check(instance->ft->setObjectPath(instance, path()));
    return setKeys(instance);
}

void setProperty(CMPIInstance* instance, const char* name, const Value& value)
{
    const CMPIStatus status = instance->ft->setProperty(instance, name, value.pointer(), value.type);
    if (!value.isNull)
        checkSetting(status, name);
}

void addArgument(CMPIArgs* arguments, const char* name, const Value& value)
{
    checkSetting(arguments->ft->addArg(arguments, name, value.pointer(), value.type), name);
}

void returnPath(const CMPIResult* result, Path path)
{
    check(result->ft->returnObjectPath(result, path));
}

void returnInstance(const CMPIResult* result, const CMPIInstance* instance)
{
    check(result->ft->returnInstance(result, instance));
}

void returnData(const CMPIResult* result, const Value& value)
{
    check(result->ft->returnData(result, value.pointer(), value.type));
}

void returnAll(const CMPIResult* result, const CMPIArray* array, Form form)
{
    checked([&](CMPIStatus* status) { returnArray(array, result, arrayTypeOf(form), status); });
}

} // namespace quarn
