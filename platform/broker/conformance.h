// Checks of what a provider makes against the schema. Each throws a Violation.
#pragma once

#include "broker/model.h"
#include "broker/schema.h"

namespace quarn::broker {

const Class& knownClass(const std::string& className);

/// Whether a member can have a value of this type. This one does not throw.
bool takesType(const Member& member, CMPIType type);

/// The type, and the class of each reference or embedded instance. `owner` is the class or method.
void checkValue(std::string_view owner, const Member& member, const Value& value);

/// That a path on its way to the client names one object: a namespace, and exactly the keys of its class.
void checkComplete(const Path& path);

/// The instance as the server sends it on. Neither server keeps an array element without a value: that is
/// noted, and the element goes as the dialect says.
std::shared_ptr<const Instance> asSent(std::shared_ptr<const Instance> instance);

/// `method` is null if the class does not declare it.
void checkOutArgument(const Method* method, std::string_view name, const Value& value);

} // namespace quarn::broker
