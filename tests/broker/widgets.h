// A broker on the widget installation, and short forms for playing the provider.
#pragma once

#include "broker/convert.h"
#include "harness/matchers.h"

namespace quarn::test {

using broker::Broker;
using broker::Call;
using broker::Delivery;
using broker::fromCmpi;
using broker::toCmpi;

inline broker::Options widgetOptions(const broker::Dialect& dialect = broker::openPegasus)
{
    return {
        .prefix = broker::prefixOfThisProgram() + "/tests/widgets", .dialect = dialect, .virtualTime = true};
}

// Slot is given as a uint16 because a plain int would not have the declared type.
inline Path widget(const std::string& name = "a")
{
    return {"root/quarn", "TEST_Widget", {{"Name", name}, {"Slot", uint16_t{1}}}};
}

inline CMPIInstance* newWidget(const Call& call)
{
    return call.broker->eft->newInstance(call.broker, toCmpi(widget()), nullptr);
}

// For CMPI_chars the value pointer is the text itself, so the result must not be read as a
// CMPIValue.
inline const CMPIValue* chars(const char* text)
{
    return reinterpret_cast<const CMPIValue*>(text);
}

inline CMPIStatus set(const CMPIInstance* instance, const char* name, const Value& value)
{
    const CMPIData data = broker::toData(value);
    // A null travels as a null pointer but keeps its type, so the type can still be checked.
    return instance->ft->setProperty(instance, name, value.isNull() ? nullptr : &data.value, data.type);
}

} // namespace quarn::test
