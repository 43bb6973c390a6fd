// How the functions in the CMPI tables fail: inside they throw, and the provider sees a status.
#pragma once

#include "broker/own_time.h"
#include "broker/status.h"

#include <tuple>
#include <type_traits>

namespace quarn::broker {

/// A misuse of CMPI that at least one real server answers with a crash, a wrong reply or silent loss.
struct Violation : Failure {
    using Failure::Failure;
};

/// Puts the name of the provider whose call is in progress before the text.
std::string blameCaller(std::string text);

void noteViolation(std::string text);

/// The status for an exception that reached the function `slot`. A Violation is noted as well.
CMPIStatus statusFor(const char* slot, const std::exception& error);

/// Marks a call that can fail on a real server. Throws if it is the one that a test wants to fail.
void mayFail();

/// Throws a Violation for a null pointer.
const char* required(const char* text);

inline void setStatus(CMPIStatus* status, CMPIrc code)
{
    if (status)
        *status = {code, nullptr};
}

/// The body of a function that returns a value and reports through `status`.
template <class Body>
auto answer(const char* slot, CMPIStatus* status, Body body) -> decltype(body())
{
    const BrokerTime time;
    try {
        setStatus(status, CMPI_RC_OK);
        return body();
    } catch (const std::exception& error) {
        const CMPIStatus failure = statusFor(slot, error);
        if (status)
            *status = failure;
        if constexpr (std::is_same_v<decltype(body()), CMPIData>)
            return {CMPI_null, CMPI_badValue, {}};
        else
            return {};
    }
}

/// The body of a function that returns a status. It may return a code, or nothing for success.
template <class Body>
CMPIStatus perform(const char* slot, Body body)
{
    const BrokerTime time;
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return {CMPI_RC_OK, nullptr};
        } else {
            return {body(), nullptr};
        }
    } catch (const std::exception& error) {
        return statusFor(slot, error);
    }
}

/// Fills a slot that real servers have and this broker has no use for.
template <class Result, class... Parameters>
Result unsupported(Parameters... parameters)
{
    if constexpr (std::is_same_v<Result, CMPIStatus>) {
        ((void)parameters, ...);
        return {CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    } else {
        CMPIStatus* status = std::get<CMPIStatus*>(std::tuple(parameters...));
        return answer("", status, []() -> Result { throw Failure(CMPI_RC_ERR_NOT_SUPPORTED, ""); });
    }
}

} // namespace quarn::broker
