// What the Broker's requests have in common.
#pragma once

#include "broker/broker.h"
#include "broker/server.h"

namespace quarn::broker {

/// Takes out the key properties that the list leaves out, which the server that filters no instance itself
/// does not send either: it writes only the listed properties.
void dropUnlistedKeys(Instance& instance, const PropertyList& properties);

/// As the server that writes only the listed properties sends the instances.
template <class T>
Response<T> withListedKeys(Response<T> response, const PropertyList& properties)
{
    if (!dialect().appliesPropertyFilter) {
        if constexpr (std::is_same_v<T, Instance>)
            dropUnlistedKeys(response.value, properties);
        else
            for (Instance& instance : response.value)
                dropUnlistedKeys(instance, properties);
    }
    return response;
}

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

/// The path or instance of a value, moved out if nothing else holds it. Its holders never change it, and
/// the broker makes none of them const.
template <class T>
T takeFrom(const Value& value)
{
    const std::shared_ptr<const T>* shared;
    if constexpr (std::is_same_v<T, Instance>)
        shared = &value.sharedInstance();
    else
        shared = &value.sharedPath();
    return shared->use_count() == 1 ? std::move(const_cast<T&>(**shared)) : **shared;
}

/// Runs a request that delivers paths or instances to a sink, and keeps them, those before a failure too.
/// They are copied only if something still holds them when the provider's objects are gone.
template <class T, class Body>
Response<std::vector<T>> collect(Body body)
{
    return responseOf<std::vector<T>>([&](std::vector<T>& objects) {
        std::vector<Value> values;
        const auto keep = [&] {
            objects.reserve(values.size());
            for (const Value& value : values)
                objects.push_back(takeFrom<T>(value));
        };
        Status status;
        try {
            status = body([&](const Value& value) { values.push_back(value); });
        } catch (...) {
            keep();
            throw;
        }
        keep();
        return status;
    });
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
