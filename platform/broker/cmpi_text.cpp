// The objects that are no more than a text: strings, datetimes and filters.
#include "broker/datetime.h"
#include "broker/function_tables.h"
#include "broker/objects.h"

namespace quarn::broker {
namespace {

// A string object without a text gives a null pointer, not an empty text. Otherwise the pointer
// leads into the text that the object refers to, so it must not be freed or used after that text
// is gone.
const char* getCharPtr(const CMPIString* string, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const std::string* text = StringObject::of(string).text;
        return text ? text->c_str() : nullptr;
    });
}

// The datetime is read from its text at each call, so the number and the interval flag cannot
// drift from what getStringFormat returns. The text must be well formed, since value() counts on a
// result.
DateTime decoded(const CMPIDateTime* dateTime)
{
    return parseDateTime(DateTimeObject::of(dateTime).text).value();
}

CMPIUint64 getBinaryFormat(const CMPIDateTime* dateTime, CMPIStatus* status)
{
    return answer(__func__, status, [&] { return decoded(dateTime).microseconds; });
}

CMPIString* getStringFormat(const CMPIDateTime* dateTime, CMPIStatus* status)
{
    return answer(__func__, status, [&] { return make<StringObject>(DateTimeObject::of(dateTime).text); });
}

CMPIBoolean isInterval(const CMPIDateTime* dateTime, CMPIStatus* status)
{
    return answer(__func__, status, [&] { return decoded(dateTime).interval; });
}

CMPIString* getString(const CMPISelectExp* filter, CMPIStatus* status)
{
    return answer(__func__, status, [&] { return make<StringObject>(SelectExpObject::of(filter).text); });
}

} // namespace

CMPIStringFT stringTable(const Dialect& dialect)
{
    // The entries go by position here, so they must keep the order of the table's fields.
    return {dialect.tableVersion, StringObject::release, StringObject::clone, getCharPtr};
}

CMPIDateTimeFT dateTimeTable(const Dialect& dialect)
{
    return {dialect.tableVersion, DateTimeObject::release, DateTimeObject::clone,
            getBinaryFormat,      getStringFormat,         isInterval};
}

CMPISelectExpFT selectExpTable(const Dialect& dialect)
{
    // The slots that are not supported hold a function that says so, and not null, so a provider
    // that calls one gets an answer.
    return {.ftVersion = dialect.tableVersion,
            .release = SelectExpObject::release,
            .clone = SelectExpObject::clone,
            .evaluate = unsupported,
            .getString = getString,
            .getDOC = unsupported,
            .getCOD = unsupported,
            .evaluateUsingAccessor = unsupported};
}

} // namespace quarn::broker
