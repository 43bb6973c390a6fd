// How a request ends.
#pragma once

#include "cmpi/data.h"

#include <stdexcept>
#include <string>

namespace quarn::broker {

struct Status {
    CMPIrc code = CMPI_RC_OK;
    std::string message;
    bool finished = false;  ///< Every provider that was asked called returnDone.
    bool traversal = false; ///< Of an association request, whose result a provider may leave to the server.

    bool ok() const { return code == CMPI_RC_OK; }
};

/// A status, with whatever was delivered before the request ended.
template <class T>
struct Response : Status {
    T value{};
};

/// A failed status on its way up the stack.
struct Failure : std::runtime_error {
    Failure(CMPIrc rc, const std::string& message) : std::runtime_error(message), code(rc) {}

    Status status() const { return {code, what()}; }

    CMPIrc code;
};

/// Such as "CIM_ERR_NOT_FOUND".
std::string statusName(CMPIrc code);

/// The status name, then the message if there is one.
std::string toText(const Status& status);

} // namespace quarn::broker
