// NAME=VALUE arguments, typed by the schema. A bad value throws SyntaxError, an unknown name a Failure.
#pragma once

#include "broker/model.h"
#include "broker/schema.h"

namespace quarn::cli {

using Assignments = std::vector<std::string>;

broker::NamedValues readProperties(const Assignments& assignments, const broker::Schema& schema,
                                   const std::string& className);

broker::NamedValues readArguments(const Assignments& assignments, const broker::Schema& schema,
                                  const std::string& className, const std::string& method);

} // namespace quarn::cli
