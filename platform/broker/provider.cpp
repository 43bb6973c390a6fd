/*
 * Starts a provider library on first need, keeps one record per kind from its factories, and runs
 * calls into it. A start goes from mi through callFactory to findFactory, which loads the library
 * if none is held; cleanup takes the record out again, and unload drops the handle. Factories and
 * cleanups run inside callProvider, which sets up a scope and a context and turns exceptions into
 * a Status. Where both locks are needed, mStartMutex is taken before mLibraryMutex, and the latter
 * is free again before the factory runs.
 */
#include "broker/provider.h"

#include "broker/convert.h"
#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/server.h"

#include <dlfcn.h>

namespace quarn::broker {
namespace {

// MI appears only in the body, so the instantiations share one signature and fit into one table of
// plain function pointers. The same holds for runCleanup.
template <class MI>
void* runFactory(void* factory, const CMPIContext* context, CMPIStatus* status)
{
    using Factory = MI*(const CMPIBroker*, const CMPIContext*, CMPIStatus*);
    return reinterpret_cast<Factory*>(factory)(cmpiBroker(), context, status);
}

template <class MI>
CMPIStatus runCleanup(void* record, const CMPIContext* context, bool terminating)
{
    auto* mi = static_cast<MI*>(record);
    return mi->ft->cleanup(mi, context, terminating);
}

/// In the order of Kind.
constexpr struct {
    decltype(runFactory<CMPIInstanceMI>)* factory;
    decltype(runCleanup<CMPIInstanceMI>)* cleanup;
} callers[] = {
    {runFactory<CMPIInstanceMI>, runCleanup<CMPIInstanceMI>},
    {runFactory<CMPIAssociationMI>, runCleanup<CMPIAssociationMI>},
    {runFactory<CMPIMethodMI>, runCleanup<CMPIMethodMI>},
    {runFactory<CMPIIndicationMI>, runCleanup<CMPIIndicationMI>},
};

} // namespace

Library openLibrary(const std::string& file, int visibility)
{
    // RTLD_NOW resolves undefined functions here, so a library that lacks one fails to load rather
    // than in the middle of a call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | visibility);
    if (!handle)
        throw Failure(CMPI_RC_ERR_FAILED, dlerror());
    return {handle, dlclose};
}

std::string Provider::file() const
{
    return server().options.prefix + "/lib/lib" + className + ".so";
}

void* Provider::findFactory(Kind kind)
{
    // Held across the load, so that threads arriving together share one handle. After unload the
    // handle is empty, and the next call loads the library again.
    const std::lock_guard lock(mLibraryMutex);
    if (!mLibrary)
        mLibrary = openLibrary(file(), RTLD_GLOBAL);
    const std::string name = factoryName(className, kind);
    if (void* factory = dlsym(mLibrary.get(), name.c_str()))
        return factory;
    throw Failure(CMPI_RC_ERR_FAILED, file() + " does not export " + name);
}

void* Provider::callFactory(Kind kind)
{
    const auto index = static_cast<size_t>(kind);
    void* factory = findFactory(kind);
    void* record = nullptr;
    const Status status = callProvider(this, "", [&](const CMPIContext* context) {
        CMPIStatus outcome{};
        record = callers[index].factory(factory, context, &outcome);
        return outcome;
    });
    if (!status.ok())
        throw Failure(status.code, status.message);
    if (!record)
        throw Failure(CMPI_RC_ERR_FAILED, factoryName(className, kind) + " returned nothing");
    // Reached only on success: a failed factory leaves the earlier entry as it was.
    return mMIs[index] = record;
}

void* Provider::mi(Kind kind)
{
    const std::lock_guard lock(mStartMutex);
    if (void* record = mMIs[static_cast<size_t>(kind)])
        return record;
    // Here one start runs the factory twice. The second record replaces the first in mMIs, and if
    // the first call throws, the second is not made.
    if (dialect().repeatsFactoryCalls)
        callFactory(kind);
    return callFactory(kind);
}

Status Provider::cleanup(Kind kind, bool terminating)
{
    const auto index = static_cast<size_t>(kind);
    // The exchange gives the record to one caller; another finds null and returns early. A later
    // mi calls the factory afresh.
    void* record = mMIs[index].exchange(nullptr);
    if (!record)
        return {};
    const Threads::Hurry hurry(*server().threads);
    Status status = callProvider(this, "", [&](const CMPIContext* context) {
        return callers[index].cleanup(record, context, terminating);
    });
    if (status.code == CMPI_RC_NEVER_UNLOAD || (terminating && status.code == CMPI_RC_DO_NOT_UNLOAD))
        pin();
    return status;
}

void Provider::pin()
{
    const std::lock_guard lock(mLibraryMutex);
    // The returned handle is closed at once, but RTLD_NODELETE stays with the loaded library, so
    // the dlclose in unload no longer unmaps it.
    if (mLibrary)
        openLibrary(file(), RTLD_NODELETE);
}

void Provider::unload()
{
    const std::lock_guard lock(mLibraryMutex);
    mLibrary.reset();
}

Status callProvider(Provider* provider, const std::string& nameSpace,
                    const std::function<CMPIStatus(const CMPIContext*)>& body)
{
    // Outside the try, so that the handlers still run within the scope.
    const Scope scope(provider);
    try {
        const CMPIContext* context = makeContext(nameSpace);
        const ProviderTime time;
        return fromCmpi(body(context));
    } catch (const Violation& violation) {
        noteViolation(violation.what());
        return violation.status();
    } catch (const Failure& failure) {
        return failure.status();
    } catch (...) {
        noteViolation("an exception escaped from the call");
        return {CMPI_RC_ERR_FAILED, blameCaller("an exception escaped from the call")};
    }
}

Status callProvider(Provider* provider, const std::string& nameSpace, Delivery delivery, const Sink& sink,
                    const Operation& body)
{
    bool finished = false;
    Status status = callProvider(provider, nameSpace, [&](const CMPIContext* context) {
        const auto* result = make<ResultObject>(delivery, sink);
        const CMPIStatus outcome = body(context, result);
        // Copied out before the checks below, which may throw. If body itself throws, it stays
        // false.
        finished = result->done;
        // An empty success is judged by the delivery: Data makes it a violation, OneInstance a
        // plain "not found", and for other deliveries it stands. Both exceptions become a Status
        // in the callProvider above.
        if (outcome.rc == CMPI_RC_OK && result->count == 0 && delivery == Delivery::Data)
            throw Violation(CMPI_RC_ERR_FAILED, "a method succeeded without returnData");
        if (outcome.rc == CMPI_RC_OK && result->count == 0 && delivery == Delivery::OneInstance)
            throw Failure(CMPI_RC_ERR_NOT_FOUND, "the provider returned no instance");
        return outcome;
    });
    status.finished = finished;
    return status;
}

} // namespace quarn::broker
