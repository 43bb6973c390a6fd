// A figure means nothing unless the work was done, so every answer is checked.
#pragma once

#include "broker/broker.h"

namespace quarn::bench {

inline void expectOk(const broker::Status& status)
{
    if (!status.ok())
        throw std::runtime_error(toText(status));
}

template <class T>
T valueOf(broker::Response<T> response)
{
    expectOk(response);
    return std::move(response.value);
}

inline void expectCount(size_t count, int64_t expected)
{
    if (static_cast<int64_t>(count) != expected)
        throw std::runtime_error(std::to_string(count) + " objects instead of " + std::to_string(expected));
}

/// Virtual time, so that a poll comes when it is asked for.
inline broker::Options brokerOptions()
{
    return {.virtualTime = true,
            .onLog = [](const broker::LogLine&) {},
            .onViolation =
                [](const std::string& violation) {
                    std::fprintf(stderr, "%s\n", violation.c_str());
                    std::abort();
                }};
}

constexpr std::chrono::seconds pollInterval{10};

} // namespace quarn::bench
