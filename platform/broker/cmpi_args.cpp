// Arguments and contexts, which are both lists of named values.
#include "broker/conformance.h"
#include "broker/convert.h"
#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/server.h"

namespace quarn::broker {
namespace {

CMPIStatus addArg(const CMPIArgs* handle, const char* name, const CMPIValue* given, CMPIType givenType)
{
    return perform(__func__, [&] {
        // Comes before any change, so that an injected failure leaves the arguments as they were.
        mayFail();
        ArgsObject& arguments = ArgsObject::of(handle);
        Value value = fromCmpi(given, givenType);
        // An array from newArray starts out with null elements. If a string array of 2 has only
        // index 0 set, index 1 is still null and the argument is refused. A null array and an
        // empty one both pass.
        if (value.type() == CMPI_stringA && !value.isNull() &&
            std::ranges::any_of(value.elements(), &Value::isNull))
            throw Violation(CMPI_RC_ERR_INVALID_PARAMETER,
                            std::string(required(name)) + " has an unset string");
        // Only outgoing arguments are compared with the method, and before they are stored, so
        // that a refused value never gets into the list.
        if (arguments.outgoing)
            checkOutArgument(arguments.method, required(name), value);
        arguments.values.set(required(name), std::move(value));
    });
}

bool hasQuote(const NamedValue& key)
{
    return key.value.type() == CMPI_string && !key.value.isNull() &&
           key.value.string().find('"') != std::string::npos;
}

CMPIData argumentData(const Value& value)
{
    // Under such a dialect, a reference with a string key like a"b arrives with a good state but
    // an empty value. The state alone does not tell the provider that the reference was lost.
    if (dialect().losesQuotedReferences && value.type() == CMPI_ref && !value.isNull() &&
        std::ranges::any_of(value.path().keys, hasQuote))
        return {CMPI_ref, CMPI_goodValue, {}};
    return toData(value);
}

CMPIData getArg(const CMPIArgs* arguments, const char* name, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // An absent name is not thrown as a failure: missing() reports it, with the code and the
        // state that the dialect prescribes.
        const Value* value = ArgsObject::of(arguments).values.find(required(name));
        return value ? argumentData(*value)
                     : missing(status, dialect().missingArgumentCode, dialect().missingState);
    });
}

CMPIData getArgAt(const CMPIArgs* arguments, CMPICount index, CMPIString** name, CMPIStatus* status)
{
    return answer(__func__, status,
                  [&] { return argumentData(entryAt(ArgsObject::of(arguments).values, index, name)); });
}

CMPICount getArgCount(const CMPIArgs* arguments, CMPIStatus* status)
{
    return answer(__func__, status,
                  [&] { return static_cast<CMPICount>(ArgsObject::of(arguments).values.size()); });
}

CMPIData entryData(const Value& value)
{
    // Applies to the empty principal that makeContext() sets, for example. The state stays good,
    // so the absence shows only in the string object, which has no text.
    if (dialect().absentTextIsNull && value == "")
        return {CMPI_string, CMPI_goodValue, {.string = make<StringObject>(std::nullopt)}};
    return toData(value);
}

CMPIData getEntry(const CMPIContext* context, const char* name, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const Value* value = ContextObject::of(context).entries.find(required(name));
        // The code is the same under every dialect here, unlike that of a missing argument. Only
        // the state differs.
        return value ? entryData(*value)
                     : missing(status, CMPI_RC_ERR_NO_SUCH_PROPERTY, dialect().missingEntryState);
    });
}

CMPIData getEntryAt(const CMPIContext* context, CMPICount index, CMPIString** name, CMPIStatus* status)
{
    return answer(__func__, status,
                  [&] { return entryData(entryAt(ContextObject::of(context).entries, index, name)); });
}

CMPICount getEntryCount(const CMPIContext* context, CMPIStatus* status)
{
    return answer(__func__, status,
                  [&] { return static_cast<CMPICount>(ContextObject::of(context).entries.size()); });
}

CMPIStatus addEntry(const CMPIContext* context, const char* name, const CMPIValue* value, CMPIType type)
{
    return perform(__func__,
                   [&] { ContextObject::of(context).entries.set(required(name), fromCmpi(value, type)); });
}

} // namespace

// Shared by getArgAt() and getEntryAt(). The result refers into the list, so it has to be
// converted before the list changes.
const Value& entryAt(const NamedValues& values, CMPICount index, CMPIString** name)
{
    // Valid indexes end at size - 1: with two values, 2 is refused. The test precedes the write to
    // the name, which therefore stays untouched on failure.
    if (index >= values.size())
        throw Failure(CMPI_RC_ERR_NO_SUCH_PROPERTY, "the index is out of range");
    // The caller may pass null if it does not want the name, and then no string object is made.
    if (name)
        *name = make<StringObject>(&values.at(index).name.str());
    return values.at(index).value;
}

// Returns where a Failure would be thrown, so that the caller of the slot gets exactly this state
// along with the code. pastTheEnd() also uses it with CMPI_RC_OK.
CMPIData missing(CMPIStatus* status, CMPIrc code, CMPIValueState state)
{
    setStatus(status, code);
    return {CMPI_null, state, {}};
}

ContextObject* makeContext(const std::string& nameSpace)
{
    auto* context = make<ContextObject>();
    // Needs a current scope, from which the context takes its provider. That is null inside
    // Broker::withCall().
    context->provider = Scope::required().provider;
    // Without a namespace the context has no entries at all, not even the flags and the principal.
    if (nameSpace.empty())
        return context;
    context->entries = {{CMPIInvocationFlags, CMPIFlags{0}}, {CMPIPrincipal, ""}};
    // Only some dialects tell the provider the namespace through the context, so under the others
    // a lookup of this entry finds nothing.
    if (dialect().completesRequests)
        context->entries.set(CMPIInitNameSpace, nameSpace);
    return context;
}

CMPIArgsFT argsTable(const Dialect& dialect)
{
    // The initializers are positional, so their order has to follow the fields of the table.
    return {dialect.tableVersion, ArgsObject::release, ArgsObject::clone, addArg, getArg, getArgAt,
            getArgCount};
}

/// Not every server can clone a context.
CMPIContextFT contextTable(const Dialect& dialect)
{
    return {dialect.tableVersion, ContextObject::release, nullptr, getEntry,
            getEntryAt,           getEntryCount,          addEntry};
}

} // namespace quarn::broker
