// An association provider that raises the lifecycle indications of its class, by polling.
#pragma once

#include "support/association_provider.h"

#include <memory>
#include <span>

namespace quarn {

/// A number that the storage system is asked for, once for each association instance.
struct LookedUp {
    const char* name;
    CMPIType type; ///< CMPI_uint16, or CMPI_string for its decimal text.
    int64_t (*find)(const Scope&, const Link&);
};

/// A lookup that fails is logged, and its property is 0.
void setLookedUp(InstanceBuilder& out, const Link& link, std::span<const LookedUp> properties);

/// A poll goes from every antecedent (end a) to its dependents (end b).
struct Polling {
    /// The keys that tell two antecedents apart, and two dependents of one antecedent.
    std::span<const char* const> antecedentKeys;
    std::span<const char* const> dependentKeys;
    /// An instance has changed when one of these differs.
    std::span<const LookedUp> watched;
    /// The end whose library the poller loads first.
    Side loadedFirst = Side::A;
};

class Watcher;

class PollingProvider : public AssociationProvider {
public:
    PollingProvider(const char* name, const Association& association, const Polling& polling);
    ~PollingProvider() override;

    void authorizeFilter(const Subscription& subscription) override;
    void activateFilter(const Subscription& subscription, bool first) override;
    void deactivateFilter(const Subscription& subscription, bool last) override;
    void enableIndications(const CMPIBroker* broker, bool enabled) override;
    void stopIndications(const CMPIBroker* broker) override;

private:
    const std::unique_ptr<Watcher> mPoller;
};

} // namespace quarn

#define QUARN_POLLING_PROVIDER(Class, association, polling)                                                  \
    QUARN_NEEDS_KIND(ASSOCIATION, "A polling provider");                                                     \
    QUARN_NEEDS_KIND(INDICATION, "A polling provider");                                                      \
    QUARN_PROVIDER(Class, quarn::PollingProvider, association, polling)
