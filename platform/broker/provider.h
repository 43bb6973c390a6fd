// One provider library: loading it, calling it and letting go of it.
#pragma once

#include "broker/broker.h"

#include <atomic>
#include <mutex>

namespace quarn::broker {

/// A shared library, closed with its last copy.
using Library = std::shared_ptr<void>;

/// Throws a Failure.
Library openLibrary(const std::string& file, int visibility);

class Provider {
public:
    explicit Provider(std::string name) : className(std::move(name)) {}

    // Each calls the factory at first use, and throws a Failure if that fails.
    CMPIInstanceMI* instanceMI() { return static_cast<CMPIInstanceMI*>(mi(Kind::Instance)); }
    CMPIAssociationMI* associationMI() { return static_cast<CMPIAssociationMI*>(mi(Kind::Association)); }
    CMPIMethodMI* methodMI() { return static_cast<CMPIMethodMI*>(mi(Kind::Method)); }
    CMPIIndicationMI* indicationMI() { return static_cast<CMPIIndicationMI*>(mi(Kind::Indication)); }

    void* callFactory(Kind kind);
    bool isStarted(Kind kind) const { return mMIs[static_cast<size_t>(kind)] != nullptr; }
    Status cleanup(Kind kind, bool terminating);

    /// Keeps the library mapped for the rest of the process.
    void pin();
    void unload();

    const std::string className;
    std::atomic<bool> indicationsEnabled = false;

private:
    void* mi(Kind kind);
    void* findFactory(Kind kind);
    std::string file() const;

    std::mutex mLibraryMutex;
    Library mLibrary;
    std::recursive_mutex mStartMutex; ///< A factory may make an upcall that comes back to this provider.
    std::array<std::atomic<void*>, allKinds.size()> mMIs{};
};

/// Runs one function of a provider, which may be null, in a scope of its own.
Status callProvider(Provider* provider, const std::string& nameSpace,
                    const std::function<CMPIStatus(const CMPIContext*)>& body);

using Operation = std::function<CMPIStatus(const CMPIContext*, const CMPIResult*)>;

/// The same for a function that delivers into a result.
Status callProvider(Provider* provider, const std::string& nameSpace, Delivery delivery, const Sink& sink,
                    const Operation& body);

} // namespace quarn::broker
