/*
 * Gives providers the functions that read and change a CMPI instance. A handle is turned into its
 * InstanceObject, and the work runs in a lambda under answer, when a value goes back, or perform,
 * when a status does. Reads use the instance as it stands, while writes first ask for an editable
 * one with edit(). The property filter kept on the object ties the calls together: once set, it
 * decides which values later calls put among the properties, while keys still reach the path. The
 * dialect picks the behaviour wherever servers differ.
 */
#include "broker/conformance.h"
#include "broker/convert.h"
#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/server.h"

namespace quarn::broker {
namespace {

const NamedValues& propertiesOf(const CMPIInstance* instance)
{
    return InstanceObject::of(instance).instance->properties;
}

// An array that is not null but has no elements reads as a null of the same array type under a
// dialect with emptyArrayIsNull, and as an empty array under the others. The tests run in this
// order so that elements() is asked of non-null arrays alone.
CMPIData propertyData(const Value& value)
{
    const bool emptyArray = isArray(value.type()) && !value.isNull() && value.elements().empty();
    return emptyArray && dialect().emptyArrayIsNull ? toData(Value::null(value.type())) : toData(value);
}

CMPIData getProperty(const CMPIInstance* instance, const char* name, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const InstanceObject& object = InstanceObject::of(instance);
        const NamedValues& values = object.instance->properties;
        // A declared property is looked up by the name in its declaration, and any other by the
        // caller's spelling. So a value that the instance holds is found even if the class does
        // not declare it.
        const Member* property = object.type.property(required(name));
        if (const Value* value = property ? values.findName(property->name) : values.find(name))
            return propertyData(*value);
        // A declared property without a value is no error: it reads as a null of its declared
        // type. Only a name that is neither declared nor present gets the error.
        if (property)
            return toData(Value::null(property->valueType()));
        return missing(status, CMPI_RC_ERR_NO_SUCH_PROPERTY, dialect().missingState);
    });
}

// The index counts the values that the instance holds, as getPropertyCount does, and not the
// properties that the class declares. A declared property that was never set is thus readable by
// name but has no index.
CMPIData getPropertyAt(const CMPIInstance* instance, CMPICount index, CMPIString** name, CMPIStatus* status)
{
    return answer(__func__, status,
                  [&] { return propertyData(entryAt(propertiesOf(instance), index, name)); });
}

CMPICount getPropertyCount(const CMPIInstance* instance, CMPIStatus* status)
{
    return answer(__func__, status, [&] { return static_cast<CMPICount>(propertiesOf(instance).size()); });
}

// Puts a checked value into the path, if it is a key, and into the properties. The caller must
// have run checkValue first. The path takes its copy before the value is moved into the
// properties, so the two steps cannot change places.
void store(InstanceObject& object, const Member& property, Value&& value)
{
    Instance& instance = object.instance.edit();
    // A null never becomes a key. If the path holds Name "a" and Name is set to "b", a dialect
    // with copiesKeysToProperties changes the path to "b"; the others keep "a" there and put "b"
    // among the properties alone.
    if (property.key && !value.isNull() &&
        (dialect().copiesKeysToProperties || !instance.path.keys.has(property.name)))
        instance.path.keys.set(property.name, value);
    // An instance with more than a few properties tends to get all that its class has.
    constexpr size_t few = 8;
    // The count is taken before the new value goes in. For a class of 30 properties, the first
    // store reserves 8 places and the ninth reserves 30; for a class of 5, the first store
    // reserves 5.
    if (const size_t count = instance.properties.size(); count == 0 || count == few)
        instance.properties.reserve(std::min(count == 0 ? few : SIZE_MAX, object.type.properties.size()));
    // The server that filters hides a key that the list leaves out, and sends it in the path alone.
    if (object.filter.includes(property.name))
        instance.properties.set(property.name, std::move(value));
}

CMPIStatus setProperty(const CMPIInstance* instance, const char* name, const CMPIValue* given,
                       CMPIType givenType)
{
    return perform(__func__, [&] {
        mayFail();
        InstanceObject& object = InstanceObject::of(instance);
        const Member* property = object.type.property(required(name));
        Value value = fromCmpi(given, givenType);

        // Providers offer nulls for properties that only some versions of the schema have, and nothing is
        // lost.
        if (value.isNull() && !property)
            return CMPI_RC_ERR_NO_SUCH_PROPERTY;
        // The property can be dereferenced here, because a null value without one has already
        // returned. This refusal is a plain status and no Violation.
        if (value.isNull() && !takesType(*property, value.type()) && !dialect().takesWrongTypes)
            return CMPI_RC_ERR_INVALID_DATA_TYPE;

        // Only a value that is not null can get here without a property, and losing such a value
        // counts as a Violation.
        if (!property)
            throw Violation(CMPI_RC_ERR_NO_SUCH_PROPERTY, object.type.name + '.' + name + " is not declared");
        checkValue(object.type.name, *property, value);
        store(object, *property, std::move(value));
        return CMPI_RC_OK;
    });
}

// The origin is accepted and ignored.
CMPIStatus setPropertyWithOrigin(const CMPIInstance* instance, const char* name, const CMPIValue* value,
                                 CMPIType type, const char*)
{
    return setProperty(instance, name, value, type);
}

CMPIObjectPath* getObjectPath(const CMPIInstance* instance, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        mayFail();
        return make<PathObject>(InstanceObject::of(instance).instance->path);
    });
}

CMPIStatus setPropertyFilter(CMPIInstance* instance, const char** properties, const char** keys)
{
    return perform(__func__, [&] {
        if (!dialect().appliesPropertyFilter)
            return;
        // Like the server that filters, each instance gets a copy of both lists, and keeps only the
        // properties that the list names: that server copies them into a new instance.
        countPropertyFilterCall();
        InstanceObject& object = InstanceObject::of(instance);
        object.filter = PropertyList::fromCmpi(properties);
        object.filterKeys = PropertyList::fromCmpi(keys);
        // The names are gathered first, because erasing inside the loop would disturb the
        // container it walks. They are copied as strings, so they do not depend on the entries
        // being erased. With a filter of A and B and properties A and C, C goes; a later store of
        // C is skipped too. If nothing is to go, edit() is not called.
        std::vector<std::string> unlisted;
        for (const NamedValue& property : object.instance->properties)
            if (!object.filter.includes(property.name))
                unlisted.push_back(property.name.str());
        if (!unlisted.empty()) {
            Instance& edited = object.instance.edit();
            for (const std::string& name : unlisted)
                edited.properties.erase(name);
        }
    });
}

CMPIStatus setObjectPath(CMPIInstance* instance, const CMPIObjectPath* handle)
{
    return perform(__func__, [&] {
        InstanceObject& object = InstanceObject::of(instance);
        Path path = fromCmpi(handle);
        // This comes before edit(), so a path of another class leaves the instance as it was.
        if (!sameName(path.className, object.type.name))
            throw Violation(CMPI_RC_ERR_INVALID_CLASS,
                            "a " + object.type.name + " gets a path of " + path.className);
        Instance& edited = object.instance.edit();
        // From here the keys must be read from edited.path, since the local path has been moved
        // from. Properties that the new path does not name keep their values.
        edited.path = std::move(path);
        // As at its making, the instance takes the new path's keys for properties.
        if (dialect().copiesKeysToProperties)
            for (const auto& [name, value] : edited.path.keys)
                if (object.filter.includes(name))
                    edited.properties.set(name, value);
    });
}

} // namespace

CMPIInstanceFT instanceTable(const Dialect& dialect)
{
    return {.ftVersion = dialect.tableVersion,
            .release = InstanceObject::release,
            .clone = InstanceObject::clone,
            .getProperty = getProperty,
            .getPropertyAt = getPropertyAt,
            .getPropertyCount = getPropertyCount,
            .setProperty = setProperty,
            .getObjectPath = getObjectPath,
            .setPropertyFilter = setPropertyFilter,
            .setObjectPath = setObjectPath,
            .setPropertyWithOrigin = dialect.hasVersion2Slots ? setPropertyWithOrigin : nullptr};
}

} // namespace quarn::broker
