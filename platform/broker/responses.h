// What the Broker's requests have in common.
#pragma once

#include "broker/broker.h"

namespace quarn::broker {

/// Runs a request, which may end by throwing a Failure.
template <class Body>
Status attempt(Body body)
{
    try {
        return body();
    } catch (const Failure& failure) {
        return failure.status();
    }
}

/// Runs a request that fills in a T as it goes.
template <class T, class Body>
Response<T> responseOf(Body body)
{
    T value{};
    Status status = attempt([&] { return body(value); });
    return {std::move(status), std::move(value)};
}

inline Sink appendTo(std::vector<Path>& paths)
{
    return [&](const Value& value) { paths.push_back(value.path()); };
}

inline Sink appendTo(std::vector<Instance>& instances)
{
    return [&](const Value& value) { instances.push_back(value.instance()); };
}

/// Runs a request that delivers paths or instances to a sink, and keeps them.
template <class T, class Body>
Response<std::vector<T>> collect(Body body)
{
    return responseOf<std::vector<T>>([&](std::vector<T>& objects) { return body(appendTo(objects)); });
}

/// Asks one provider after another, until one fails.
template <class Providers, class Ask>
Status askEach(const Providers& providers, Ask ask)
{
    Status total{.finished = true};
    for (auto* provider : providers) {
        Status status = ask(*provider);
        status.finished &= total.finished;
        total = std::move(status);
        if (!total.ok())
            break;
    }
    return total;
}

} // namespace quarn::broker
