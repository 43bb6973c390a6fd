// The filters that are active on indication providers.
#pragma once

#include "broker/provider.h"

#include <list>

namespace quarn::broker {

struct SelectExpObject;

class Subscriptions {
public:
    /// Activates all its filters or none. Throws a Failure.
    SubscriptionId add(const Path& classPath, unsigned changes);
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

    void activate(Filter filter);
    Status deactivateAll(SubscriptionId id);
    bool hasFilters(const Provider* provider) const;

    std::mutex mMutex;
    std::list<Filter> mFilters;
    SubscriptionId mLastId = 0;
};

Status setIndicationsEnabled(Provider& provider, bool enabled);

} // namespace quarn::broker
