/*
 * Translates between the broker's values and CMPI objects. Outward, toData and the toCmpi
 * overloads make new objects, with toCmpiValue choosing the member of the CMPIValue by type.
 * Inward, the fromCmpi overloads unwrap objects through their of() functions; a raw CMPIValue is
 * read by load if it is a number and by objectValue if it holds a pointer. A null keeps its type
 * in both directions.
 */
#include "broker/convert.h"

#include "broker/conformance.h"
#include "broker/objects.h"
#include "broker/server.h"

#include <fmt/format.h>

#include <cstring>

namespace quarn::broker {
namespace {

/// Providers pass the address of a lone uint16 as a CMPIValue, so nothing beyond the member may be read.
template <class T>
T load(const CMPIValue* value)
{
    // T alone decides how many bytes are read: two for a CMPIUint16, the size of a pointer for
    // strings, references and arrays.
    T member;
    std::memcpy(&member, static_cast<const void*>(value), sizeof member);
    return member;
}

Value arrayValue(const CMPIArray* array, CMPIType type)
{
    const ArrayObject& object = ArrayObject::of(array);
    // The array knows the element type it was made with, which must agree with the type the
    // provider states now. Both sides are in stored form when compared, as fromCmpi passes the
    // type through storedType first.
    const CMPIType actual = storedType(arrayOf(object.givenType));
    if (actual != type)
        throw Violation(CMPI_RC_ERR_TYPE_MISMATCH,
                        fmt::format("a {} is passed as {}", typeName(actual), typeName(type)));
    return Value::array(elementOf(type), object.elements);
}

Value objectValue(const void* object, CMPIType type)
{
    if (!object)
        return Value::null(type);
    if (isArray(type))
        return arrayValue(static_cast<const CMPIArray*>(object), type);
    if (type == CMPI_ref)
        return PathObject::of(static_cast<const CMPIObjectPath*>(object)).path.share();
    if (type == CMPI_instance)
        return InstanceObject::of(static_cast<const CMPIInstance*>(object)).instance.share();
    if (type == CMPI_dateTime)
        return Value::dateTime(DateTimeObject::of(static_cast<const CMPIDateTime*>(object)).text);
    // Whatever is left is read as a string, so callers may pass only arrays and the four object
    // types that fromCmpi lists. A String without a text becomes a null value.
    const auto& text = StringObject::of(static_cast<const CMPIString*>(object)).text;
    return text ? Value(*text) : Value::null(type);
}

// The value must not be null, since the switch reads its content; toData sorts nulls out
// beforehand.
CMPIValue toCmpiValue(const Value& value, const std::shared_ptr<const void>& keeper = {})
{
    CMPIValue result{};
    switch (value.type()) {
    case CMPI_boolean:
        result.boolean = value.boolean();
        break;
    case CMPI_uint8:
    case CMPI_sint8:
        // Signed and unsigned members share their storage, so one assignment serves both: a sint8
        // of -1 is stored as 0xFF and reads as -1 through the signed member.
        result.uint8 = static_cast<uint8_t>(value.number());
        break;
    case CMPI_char16:
    case CMPI_uint16:
    case CMPI_sint16:
        result.uint16 = static_cast<uint16_t>(value.number());
        break;
    case CMPI_uint32:
    case CMPI_sint32:
        result.uint32 = static_cast<uint32_t>(value.number());
        break;
    case CMPI_uint64:
    case CMPI_sint64:
        result.uint64 = value.number();
        break;
    case CMPI_real32:
        result.real32 = static_cast<float>(value.real());
        break;
    case CMPI_real64:
        result.real64 = value.real();
        break;
    case CMPI_string:
        result.string =
            keeper ? make<StringObject>(value.string(), keeper) : make<StringObject>(value.string());
        break;
    case CMPI_dateTime:
        result.dateTime = make<DateTimeObject>(value.string());
        break;
    case CMPI_ref:
        result.ref = make<PathObject>(value.sharedPath());
        break;
    case CMPI_instance:
        // An instance object needs its class, so an instance whose class is not in the schema
        // throws here.
        result.inst = make<InstanceObject>(knownClass(value.instance().path.className),
                                           CopyOnWrite<Instance>(value.sharedInstance()));
        break;
    // Every type not named above is treated as an array.
    default:
        result.array = make<ArrayObject>(elementOf(value.type()), value.elements());
    }
    return result;
}

} // namespace

CMPIObjectPath* toCmpi(const Path& path)
{
    auto* object = make<PathObject>(path);
    // Only a path converted here is marked as the client's and given a host. References inside
    // instances or arguments go through toCmpiValue and get neither.
    object->fromClient = true;
    if (dialect().completesRequests)
        object->host = "localhost";
    return object;
}

CMPIInstance* toCmpi(const Instance& instance)
{
    // The instance becomes a Value first and takes the same way as an embedded one, including the
    // lookup of its class.
    return toCmpiValue(instance).inst;
}

CMPIArgs* toCmpi(const NamedValues& arguments)
{
    auto* object = make<ArgsObject>();
    // Where the dialect does not pass nulls, the provider finds the argument missing, not present
    // and null.
    for (const auto& [name, value] : arguments)
        if (!value.isNull() || dialect().passesNullArguments)
            object->values.set(name, value);
    return object;
}

CMPIData toData(const Value& value, const std::shared_ptr<const void>& keeper)
{
    if (value.isNull())
        return {value.type(), CMPI_nullValue, {}};
    return {value.type(), CMPI_goodValue, toCmpiValue(value, keeper)};
}

CMPIStatus toCmpi(const Status& status)
{
    // An empty message becomes a null pointer, and the reverse conversion turns a null pointer, or
    // a String without a text, into an empty message again.
    return {status.code, status.message.empty() ? nullptr : make<StringObject>(status.message)};
}

// This and the next three functions return by value, so the result can outlast the CMPI object,
// which ends with its call.
Path fromCmpi(const CMPIObjectPath* path)
{
    return *PathObject::of(path).path;
}

Instance fromCmpi(const CMPIInstance* instance)
{
    return *InstanceObject::of(instance).instance;
}

NamedValues fromCmpi(const CMPIArgs* arguments)
{
    return ArgsObject::of(arguments).values;
}

std::vector<Value> fromCmpi(const CMPIArray* array)
{
    return ArrayObject::of(array).elements;
}

Status fromCmpi(const CMPIStatus& status)
{
    return {status.rc,
            status.msg && StringObject::of(status.msg).text ? *StringObject::of(status.msg).text : ""};
}

Value fromCmpi(const CMPIData& data)
{
    // Any one of these flags makes the value null, and data.value is then not read. CMPI_keyValue
    // is not among them, so keys are read like other values.
    if (data.state & (CMPI_nullValue | CMPI_notFound | CMPI_badValue))
        return Value::null(storedType(data.type));
    // For CMPI_chars the overload below expects the address of the text itself, which is what the
    // chars member holds. For other types it expects the address of the CMPIValue.
    return fromCmpi(data.type == CMPI_chars ? reinterpret_cast<const CMPIValue*>(data.value.chars)
                                            : &data.value,
                    data.type);
}

Value fromCmpi(const CMPIValue* value, CMPIType type)
{
    if (!value)
        return Value::null(storedType(type));
    // Array types have no case in the switch, where they would be refused, so they are handled
    // first.
    if (isArray(type))
        return objectValue(load<const void*>(value), storedType(type));
    switch (type) {
    case CMPI_chars:
        return reinterpret_cast<const char*>(value);
    case CMPI_boolean:
        // Any byte other than zero counts as true.
        return load<CMPIBoolean>(value) != 0;
    case CMPI_char16:
        // The type is named because a CMPIChar16 is a plain 16-bit number and could otherwise pass
        // for a uint16.
        return Value::char16(load<CMPIChar16>(value));
    case CMPI_uint8:
        return load<CMPIUint8>(value);
    case CMPI_uint16:
        return load<CMPIUint16>(value);
    case CMPI_uint32:
        return load<CMPIUint32>(value);
    case CMPI_uint64:
        return load<CMPIUint64>(value);
    case CMPI_sint8:
        return load<CMPISint8>(value);
    case CMPI_sint16:
        return load<CMPISint16>(value);
    case CMPI_sint32:
        return load<CMPISint32>(value);
    case CMPI_sint64:
        return load<CMPISint64>(value);
    case CMPI_real32:
        return load<CMPIReal32>(value);
    case CMPI_real64:
        return load<CMPIReal64>(value);
    case CMPI_string:
    case CMPI_dateTime:
    case CMPI_ref:
    case CMPI_instance:
        return objectValue(load<const void*>(value), type);
    default:
        throw Violation(CMPI_RC_ERR_TYPE_MISMATCH, "not every server takes a value of " + typeName(type));
    }
}

} // namespace quarn::broker
