/*
 * Takes a provider's answers to an operation and passes them to the result's sink. Each returning
 * call first asks openFor whether the result can take its sort of object, then checks the object,
 * and then hands it to deliver, which counts it. The count and the done flag in the ResultObject
 * carry the state between calls: after returnDone, openFor refuses everything.
 */
#include "broker/conformance.h"
#include "broker/convert.h"
#include "broker/function_tables.h"
#include "broker/objects.h"

namespace quarn::broker {
namespace {

/// The result, if it can take one more object of this sort.
ResultObject& openFor(const CMPIResult* handle, Delivery sort)
{
    mayFail();
    ResultObject& result = ResultObject::of(handle);
    const bool single = result.delivery == Delivery::OneInstance || result.delivery == Delivery::Data;
    // An operation that wants one instance is answered through the same call as one that wants
    // many, so OneInstance is compared as Instances. Its first returnInstance passes with a count
    // of 0; the second finds a count of 1 and is refused below.
    if (sort != (result.delivery == Delivery::OneInstance ? Delivery::Instances : result.delivery))
        throw Violation(CMPI_RC_ERR_NOT_SUPPORTED, "the wrong call for this operation");
    if (result.done)
        throw Violation(CMPI_RC_ERR_FAILED, "the result is already finished");
    if (single && result.count > 0)
        throw Violation(CMPI_RC_ERR_FAILED, "a second answer to an operation that has one");
    return result;
}

// The count goes up after the sink has returned, so an object at which the sink throws is not
// counted.
void deliver(ResultObject& result, const Value& value)
{
    result.sink(value);
    ++result.count;
}

CMPIStatus returnData(const CMPIResult* handle, const CMPIValue* given, CMPIType type)
{
    return perform(__func__, [&] {
        ResultObject& result = openFor(handle, Delivery::Data);
        const Value value = fromCmpi(given, type);
        if (value.isNull() || isArray(type) || type == CMPI_ref)
            throw Violation(CMPI_RC_ERR_INVALID_DATA_TYPE,
                            "a method cannot return a null, an array or a reference");
        deliver(result, value);
    });
}

CMPIStatus returnInstance(const CMPIResult* handle, const CMPIInstance* given)
{
    return perform(__func__, [&] {
        ResultObject& result = openFor(handle, Delivery::Instances);
        const auto& instance = InstanceObject::of(given).instance;
        // An incomplete path throws here, before the sink or the count has seen the instance.
        checkComplete(instance->path);
        deliver(result, Value(asSent(instance.shared())));
    });
}

CMPIStatus returnObjectPath(const CMPIResult* handle, const CMPIObjectPath* given)
{
    return perform(__func__, [&] {
        ResultObject& result = openFor(handle, Delivery::Paths);
        const auto& path = PathObject::of(given).path;
        checkComplete(*path);
        deliver(result, path.share());
    });
}

CMPIStatus returnDone(const CMPIResult* handle)
{
    return perform(__func__, [&] {
        // This does not go through openFor, because it ends results of every sort, including those
        // that got no object at all.
        ResultObject& result = ResultObject::of(handle);
        if (result.done)
            throw Violation(CMPI_RC_ERR_FAILED, "the result is already finished");
        result.done = true;
    });
}

} // namespace

/// Not every server can release or clone a result.
CMPIResultFT resultTable(const Dialect& dialect)
{
    // The slots for release and clone are not named here, so they are null.
    CMPIResultFT table{.ftVersion = dialect.tableVersion,
                       .returnData = returnData,
                       .returnInstance = returnInstance,
                       .returnObjectPath = returnObjectPath,
                       .returnDone = returnDone};
    // With version 2 slots, returnError is present but answers that it is unsupported; otherwise
    // it stays null.
    if (dialect.hasVersion2Slots)
        table.returnError = unsupported;
    return table;
}

} // namespace quarn::broker
