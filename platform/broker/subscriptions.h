// The filters that are active on indication providers.
#pragma once

#include "broker/provider.h"

#include <list>

namespace quarn::broker {

struct SelectExpObject;

class Subscriptions {
public:
    /// Activates all its filters or none, on the providers of every class given. Throws a Failure.
    SubscriptionId add(const std::vector<Path>& classPaths, unsigned changes);
    Status remove(SubscriptionId id);
    void removeAll();

private:
    struct Filter {
        SubscriptionId subscription;
        Provider* provider;
        Path classPath;
        const char* eventType;
        std::shared_ptr<SelectExpObject> expression; ///< The provider gets the same pointer both times.
    };

    void activate(const Filter& filter);
    bool isTaken(const SelectExpObject* expression) const;
    Status deactivateAll(SubscriptionId id);
    bool hasFilters(const Provider* provider) const;

    std::mutex mMutex;
    std::list<Filter> mFilters;
    SubscriptionId mLastId = 0;
};

Status setIndicationsEnabled(Provider& provider, bool enabled);

} // namespace quarn::broker
