// The broker's functions that make objects, log and manage memory.
#include "broker/conformance.h"
#include "broker/convert.h"
#include "broker/datetime.h"
#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/server.h"

namespace quarn::broker {
namespace {

/// The body of a function that makes an object.
template <class Body>
auto create(const char* slot, CMPIStatus* status, Body body)
{
    // The injected failure is raised inside answer(), so it takes the same way to the caller's
    // status as a failure of the body. It comes before the body, so nothing has been made by then.
    return answer(slot, status, [&] {
        mayFail();
        return body();
    });
}

CMPIInstance* newInstance(const CMPIBroker*, const CMPIObjectPath* path, CMPIStatus* status)
{
    return create(__func__, status, [&] {
        Instance instance{fromCmpi(path)};
        // The class is looked up here, whereas newObjectPath() takes any name. It has to happen
        // before the instance is moved below, because the class name moves with it.
        const Class& type = knownClass(instance.path.className);
        // Under such a dialect the new instance shows its keys as properties before the provider
        // has set any.
        if (dialect().copiesKeysToProperties)
            instance.properties = instance.path.keys;
        return make<InstanceObject>(type, CopyOnWrite<Instance>(std::move(instance)));
    });
}

/// An unknown class is no violation yet: the path may be meant for classPathIsA.
CMPIObjectPath* newObjectPath(const CMPIBroker*, const char* nameSpace, const char* className,
                              CMPIStatus* status)
{
    return create(__func__, status, [&] {
        // A null namespace becomes an empty one, but a class name has to be given.
        return make<PathObject>(Path{nameSpace ? nameSpace : "", required(className)});
    });
}

CMPIArgs* newArgs(const CMPIBroker*, CMPIStatus* status)
{
    return create(__func__, status, [] { return make<ArgsObject>(); });
}

CMPIString* newString(const CMPIBroker*, const char* text, CMPIStatus* status)
{
    return create(__func__, status, [&] {
        // Null and "" differ: an empty text makes an ordinary string, while null is either refused
        // or becomes a string object without text, as the dialect has it.
        if (!text && !dialect().absentTextIsNull)
            throw Failure(CMPI_RC_ERR_INVALID_PARAMETER, "a string needs a text");
        return text ? make<StringObject>(text) : make<StringObject>(std::nullopt);
    });
}

CMPIArray* newArray(const CMPIBroker*, CMPICount size, CMPIType type, CMPIStatus* status)
{
    return create(__func__, status, [&] {
        // The array keeps the type as given, while its elements start as nulls of the stored type.
        // A size of 3 gives three nulls for setElementAt() to fill, and a size of 0 an array that
        // it can never write to.
        return make<ArrayObject>(type, std::vector<Value>(size, Value::null(storedType(elementOf(type)))));
    });
}

CMPIDateTime* newDateTimeFromBinary(const CMPIBroker*, CMPIUint64 microseconds, CMPIBoolean interval,
                                    CMPIStatus* status)
{
    return create(__func__, status, [&] {
        // Any interval flag other than 0 counts as true. No text comes back if the number does not
        // fit the format.
        const auto text = formatDateTime({microseconds, interval != 0});
        if (!text)
            throw Failure(CMPI_RC_ERR_INVALID_PARAMETER, "too large for a datetime");
        return make<DateTimeObject>(*text);
    });
}

CMPIDateTime* newDateTime(const CMPIBroker* broker, CMPIStatus* status)
{
    using namespace std::chrono;
    // Microseconds since the start of 1970, from the real clock even when the broker runs on
    // virtual time.
    const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    // Left to the other function entirely, so that mayFail() runs once for this call and not
    // twice.
    return newDateTimeFromBinary(broker, static_cast<CMPIUint64>(now.count()), false, status);
}

CMPIDateTime* newDateTimeFromChars(const CMPIBroker*, const char* text, CMPIStatus* status)
{
    return create(__func__, status, [&] {
        // Parsing serves only as a test. The object keeps the text as it was given.
        if (!parseDateTime(required(text)))
            throw Failure(CMPI_RC_ERR_INVALID_PARAMETER, std::string(text) + " is not a datetime");
        return make<DateTimeObject>(text);
    });
}

CMPISelectExp* newSelectExp(const CMPIBroker*, const char* query, const char*, CMPIArray** projection,
                            CMPIStatus* status)
{
    // Done before the query is looked at, so that the caller has a defined pointer even if the
    // call fails. No projection is ever produced, and the query language is ignored.
    if (projection)
        *projection = nullptr;
    return create(__func__, status, [&] { return make<SelectExpObject>(required(query)); });
}

CMPIBoolean classPathIsA(const CMPIBroker*, const CMPIObjectPath* path, const char* ancestor,
                         CMPIStatus* status)
{
    // Makes no object, so it uses answer() directly and has no mayFail() of its own.
    return answer(__func__, status, [&] {
        const std::string& className = PathObject::of(path).path->className;
        // The names are compared first, so a class counts as its own ancestor even if the schema
        // does not know it.
        return sameName(className, required(ancestor)) || server().schema.isA(className, ancestor);
    });
}

CMPIString* getMessage(const CMPIBroker* broker, const char*, const char* fallback, CMPIStatus* status,
                       CMPICount, ...)
{
    // There is no message catalogue: the identifier and the variable arguments are ignored, and
    // placeholders in the fallback stay as they are. A null fallback is treated as in newString().
    return newString(broker, fallback, status);
}

void record(LogLine line, const char* id, const char* text, const CMPIString* string)
{
    line.id = id ? id : "";
    // The plain text wins over the string object, even if it is empty. With neither, or with a
    // string object that has no text, the line is logged with an empty text.
    line.text = text ? text : string && StringObject::of(string).text ? *StringObject::of(string).text : "";
    server().log.add(std::move(line));
}

CMPIStatus logMessage(const CMPIBroker*, CMPISeverity severity, const char* id, const char* text,
                      const CMPIString* string)
{
    return perform(__func__, [&] { record({.level = severity}, id, text, string); });
}

CMPIStatus trace(const CMPIBroker*, CMPILevel level, const char* component, const char* text,
                 const CMPIString* string)
{
    // The component takes the place of the message id in the log line.
    return perform(__func__, [&] { record({.trace = true, .level = level}, component, text, string); });
}

// Remembers how far the current scope had got. The position is read while the object is being
// made, so there has to be a scope at that moment.
struct Mark : Object {
    size_t position = Scope::required().mark();
};

CMPIGcStat* mark(const CMPIBroker*, CMPIStatus* status)
{
    return create(__func__, status, [] { return make<Mark>(); });
}

CMPIStatus release(const CMPIBroker*, const CMPIGcStat* since)
{
    return perform(__func__, [&] {
        if (!since)
            throw Violation(CMPI_RC_ERR_INVALID_HANDLE, "a null mark");
        // The handle has to come from mark(), which the cast takes for granted. Its position means
        // something only in the scope where it was taken, so both calls belong in the same one.
        Scope::required().releaseSince(static_cast<const Mark*>(since)->position);
    });
}

} // namespace

CMPIBrokerEncFT factoryTable(const Dialect& dialect)
{
    // A slot that is not named here is null. Those set to `unsupported` can still be called.
    CMPIBrokerEncFT table{.ftVersion = dialect.tableVersion,
                          .newInstance = newInstance,
                          .newObjectPath = newObjectPath,
                          .newArgs = newArgs,
                          .newString = newString,
                          .newArray = newArray,
                          .newDateTime = newDateTime,
                          .newDateTimeFromBinary = newDateTimeFromBinary,
                          .newDateTimeFromChars = newDateTimeFromChars,
                          .newSelectExp = newSelectExp,
                          .classPathIsA = classPathIsA,
                          .toString = unsupported,
                          .isOfType = unsupported,
                          .getType = unsupported,
                          .getMessage = getMessage,
                          .logMessage = logMessage,
                          .trace = trace};
    // Under other dialects these slots stay null, so a provider that tests them before use can
    // tell that they are absent.
    if (dialect.hasVersion2Slots) {
        table.newCMPIError = unsupported;
        table.openMessageFile = unsupported;
        table.closeMessageFile = unsupported;
    }
    return table;
}

/// The one server that has this table fills no more of it.
CMPIBrokerMemFT memoryTable(const Dialect& dialect)
{
    return {.ftVersion = dialect.tableVersion, .mark = mark, .release = release};
}

} // namespace quarn::broker
