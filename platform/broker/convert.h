// Between the value model and CMPI objects. Making an object needs a call in progress, and it dies with it.
#pragma once

#include "broker/model.h"
#include "broker/status.h"
#include "cmpi/cmpi.h"

namespace quarn::broker {

/// As a server hands a client's path to a provider.
CMPIObjectPath* toCmpi(const Path& path);
CMPIInstance* toCmpi(const Instance& instance);
CMPIArgs* toCmpi(const NamedValues& arguments);
/// A string borrows its text from the value, which `keeper` must hold unchanged; without one, it copies.
CMPIData toData(const Value& value, const std::shared_ptr<const void>& keeper = {});
CMPIStatus toCmpi(const Status& status);

// These throw a Failure for a null pointer or an object that the broker did not make.
Path fromCmpi(const CMPIObjectPath* path);
Instance fromCmpi(const CMPIInstance* instance);
NamedValues fromCmpi(const CMPIArgs* arguments);
std::vector<Value> fromCmpi(const CMPIArray* array);
Status fromCmpi(const CMPIStatus& status);
Value fromCmpi(const CMPIData& data);

/// A value as setProperty and its like receive it.
Value fromCmpi(const CMPIValue* value, CMPIType type);

} // namespace quarn::broker
