// Failures are exceptions inside this library, and a QUARNStatus outside it.
#pragma once

#include "wbemquarni/base.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace quarn::storage {

struct Failure : std::runtime_error {
    static constexpr int notAnAnswer = -1;

    explicit Failure(const std::string& text, int errorNumber = notAnAnswer)
        : std::runtime_error(text), number(errorNumber)
    {
    }

    int number; ///< The storage system's error number.
};

/// Call only while an exception is being handled.
void reportCurrentException(QUARNStatus* status);

/// Runs the body of an exported function. After a failure, which goes to `status` if there is one, the result
/// is zero.
template <class Work>
auto reporting(QUARNStatus* status, Work work) -> std::invoke_result_t<Work>
{
    try {
        return work();
    } catch (...) {
        reportCurrentException(status);
        return std::invoke_result_t<Work>();
    }
}

} // namespace quarn::storage
