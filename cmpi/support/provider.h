// How the CIM server enters a provider: factories, start-up, function tables and cleanup.
//
// This is linked into every provider with hidden symbols, so each has its own copy of the state.
#pragma once

#include "support/cim.h"
#include "support/factories.h"

namespace quarn {

/// What every instance, association and method request comes with.
struct Request : Call {
    const CMPIResult* result;
    Path path;
    Form form = Form::Instances;
    PropertyList properties = nullptr;
};

/// The filters of an association request. Each may be null.
struct Route {
    const char* resultClass;
    const char* role;
    const char* resultRole;
};

struct Subscription : Call {
    const CMPISelectExp* filter;
    const char* eventType;
    Path classPath;
};

/// What start-up logs when the broker gives it no mutex.
struct MissingMutexLog {
    const char* id = nullptr;
    const char* text = "Could not allocate mutex";
    const char* secondId = nullptr; ///< With one, a second line says that the mutex is missing.
};

/// One for each provider library. An operation may throw; one that a provider leaves alone is refused.
class Provider {
public:
    explicit Provider(const char* name, MissingMutexLog missingMutexLog = {})
        : mName(name), mMissingMutexLog(missingMutexLog)
    {
    }
    virtual ~Provider() = default;

    /// Also the name of its class.
    const char* name() const { return mName; }
    const MissingMutexLog& missingMutexLog() const { return mMissingMutexLog; }

    /// Runs at the first factory call, and at the first one after a cleanup.
    virtual void start(const CMPIBroker*) {}
    /// Runs when the last MI has been cleaned up.
    virtual void stop(const CMPIBroker*) {}
    /// The answer of the instance cleanup.
    virtual CMPIrc unloading() const { return CMPI_RC_OK; }

    virtual CMPIStatus enumerate(const Request&) = 0;
    virtual CMPIStatus getInstance(const Request&) = 0;
    virtual CMPIStatus setInstance(const Request& request, const CMPIInstance*) { return refuse(request); }
    virtual CMPIStatus deleteInstance(const Request& request) { return refuse(request); }

    virtual CMPIStatus references(const Request& request, const Route&) { return refuse(request); }
    virtual CMPIStatus associators(const Request& request, const Route&) { return refuse(request); }

    virtual CMPIStatus invokeMethod(const Request& request, const char* /*method*/, const CMPIArgs* /*in*/,
                                    CMPIArgs* /*out*/)
    {
        return refuse(request);
    }

    virtual void authorizeFilter(const Subscription&) { throw Error(CMPI_RC_ERR_NOT_SUPPORTED); }
    virtual void activateFilter(const Subscription&, bool /*first*/)
    {
        throw Error(CMPI_RC_ERR_NOT_SUPPORTED);
    }
    virtual void deactivateFilter(const Subscription&, bool /*last*/)
    {
        throw Error(CMPI_RC_ERR_NOT_SUPPORTED);
    }
    virtual void enableIndications(const CMPIBroker*, bool /*enabled*/) {}
    /// Returns when nothing of the provider runs in the background any more.
    virtual void stopIndications(const CMPIBroker*) {}

    /// Finishes the result and answers "not supported".
    static CMPIStatus refuse(const Request& request);

private:
    const char* mName;
    MissingMutexLog mMissingMutexLog;
};

/// Defined by QUARN_PROVIDER.
Provider& thisProvider();

} // namespace quarn

/// Makes the library's provider, a `Type` built from its name and any further arguments. Its factories come
/// from the kinds in its quarn_provider line.
#define QUARN_PROVIDER(Class, Type, ...)                                                                     \
    quarn::Provider& quarn::thisProvider()                                                                   \
    {                                                                                                        \
        static Type instance(#Class __VA_OPT__(, ) __VA_ARGS__);                                             \
        return instance;                                                                                     \
    }

/// Fails to compile a provider whose quarn_provider line lacks a KIND (ASSOCIATION, METHOD or INDICATION)
/// that its type serves, or names one that it refuses.
#define QUARN_NEEDS_KIND(KIND, type)                                                                         \
    static_assert(QUARN_##KIND##_MI, type " needs " #KIND " in its quarn_provider line in CMakeLists.txt")
#define QUARN_REFUSES_KIND(KIND, type, instead)                                                              \
    static_assert(!QUARN_##KIND##_MI,                                                                        \
                  type " serves no " #KIND ": take it out of the quarn_provider line in "                    \
                       "CMakeLists.txt" instead)
