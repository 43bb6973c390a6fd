// A provider that hands every request to the implementation library of its class.
#pragma once

#include "cmpikit/indications.h"
#include "support/provider.h"

namespace quarn {

enum class Enumeration {
    EverySystem,         ///< The first storage system that fails is the answer, after the others' objects.
    SkipFailingSystems,  ///< A storage system that fails is only logged.
    AgentWide,           ///< One call, without a storage system.
    AgentWideLogFailure, ///< The same, and a failure is only logged.
};

struct FrontEnd {
    const char* library;
    Enumeration enumeration = Enumeration::EverySystem;
    /// Whether modifications and deletions reach the library.
    bool writable = false;
    /// The INDICATE_ flags of a provider that has an indication MI.
    int32_t indications = 0;
    /// Whether it is logged when the indication machine does not start.
    bool logsMachineFailure = false;
    CMPIrc unloading = CMPI_RC_OK;
};

class InstanceProvider : public Provider {
public:
    InstanceProvider(const char* name, const FrontEnd& frontEnd);

    void start(const CMPIBroker* broker) override;
    CMPIrc unloading() const override { return mFrontEnd.unloading; }

    CMPIStatus enumerate(const Request& request) override;
    CMPIStatus getInstance(const Request& request) override;
    CMPIStatus setInstance(const Request& request, const CMPIInstance* instance) override;
    CMPIStatus deleteInstance(const Request& request) override;
    CMPIStatus invokeMethod(const Request& request, const char* method, const CMPIArgs* in,
                            CMPIArgs* out) override;

    void authorizeFilter(const Subscription& subscription) override;
    void activateFilter(const Subscription& subscription, bool first) override;
    void deactivateFilter(const Subscription& subscription, bool last) override;
    void enableIndications(const CMPIBroker* broker, bool enabled) override;
    void stopIndications(const CMPIBroker* broker) override;

    /// A server that never asked for the indication MI never cleans it up, but the machine was started.
    void stop(const CMPIBroker* broker) override { stopIndications(broker); }

private:
    FrontEnd mFrontEnd;
    INDMACHINE mMachine;
};

} // namespace quarn

/// INDICATION in the provider's line and the INDICATE_ flags of its front-end go together.
#define QUARN_INSTANCE_PROVIDER(Class, frontEnd)                                                             \
    static_assert(                                                                                           \
        QUARN_INDICATION_MI || (frontEnd).indications == 0,                                                  \
        "A front-end with .indications needs INDICATION in its quarn_provider line in CMakeLists.txt");      \
    static_assert(                                                                                           \
        !QUARN_INDICATION_MI || (frontEnd).indications != 0,                                                 \
        "INDICATION in the quarn_provider line needs .indications = INDICATE_ALL, or the INDICATE_ "         \
        "flags that the provider sends, in its front-end");                                                  \
    static_assert(!QUARN_INDICATION_MI || (frontEnd).indications == QUARN_CHANGES,                           \
                  "The front-end's .indications must be the CHANGES of its quarn_provider line (all three "  \
                  "unless it names some)");                                                                  \
    QUARN_REFUSES_KIND(ASSOCIATION, "An instance provider", ", or make it a QUARN_ASSOCIATION_PROVIDER");    \
    QUARN_PROVIDER(Class, quarn::InstanceProvider, frontEnd)
