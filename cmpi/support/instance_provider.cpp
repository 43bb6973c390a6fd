#include "support/instance_provider.h"

#include "cmpikit/instances.h"
#include "support/bindings.h"
#include "support/systems.h"

namespace quarn {
namespace {

constexpr DELAYTYPE secondsBetweenPolls = 10;

/// Returns the library's objects, or its failure.
CMPIStatus returnObjects(const Request& request, const InstanceLibrary& library, const Filer* filer)
{
    CMPIStatus status;
    const CMPIArray* objects = guarded(request.broker, &status, [&] {
        return library.enumerate(request, request.path, filer, request.form, request.properties);
    });
    if (status.rc == CMPI_RC_OK && !objects)
        trace(request.broker, CMPI_LEV_INFO, nullptr, "Null array returned");
    returnAll(request.result, objects, request.form);
    return status;
}

void enumerateSkippingFailures(const Request& request, const char* libraryName)
{
    const Records<Filer> filers = managedSystems(request, request.path);
    const InstanceLibrary library(libraryName);
    for (const Filer& filer : filers)
        if (const CMPIStatus status = returnObjects(request, library, &filer); status.rc != CMPI_RC_OK)
            logFailedSystem(request.broker, nullptr, filer, status);
}

void enumerateAgentWide(const Request& request, const FrontEnd& frontEnd)
{
    const CMPIStatus status = returnObjects(request, InstanceLibrary(frontEnd.library), nullptr);
    if (frontEnd.enumeration == Enumeration::AgentWide)
        check(status);
    else if (status.rc != CMPI_RC_OK)
        logFailure(request.broker, nullptr,
                   request.form == Form::Names ? "EnumerateInstanceNames failed: reason: "
                                               : "EnumerateInstances failed: reason: ",
                   status);
}

} // namespace

InstanceProvider::InstanceProvider(const char* name, const FrontEnd& frontEnd)
    : Provider(name), mFrontEnd(frontEnd), mMachine{.mIndAgent = frontEnd.library,
                                                    .mAllowedIndications = frontEnd.indications,
                                                    .mDelay = secondsBetweenPolls}
{
}

void InstanceProvider::start(const CMPIBroker* broker)
{
    if (mFrontEnd.indications && startIndMachine(broker, &mMachine).rc != CMPI_RC_OK &&
        mFrontEnd.logsMachineFailure)
        logError(broker, nullptr, std::string(name()) + "Could not start indication machine");
}

CMPIStatus InstanceProvider::enumerate(const Request& request)
{
    if (mFrontEnd.enumeration == Enumeration::EverySystem)
        return enumerateInstances(request.broker, request.context, request.result, request.path,
                                  request.form == Form::Instances, request.properties, mFrontEnd.library);
    return answer(request.broker, request.result, [&] {
        if (mFrontEnd.enumeration == Enumeration::SkipFailingSystems)
            enumerateSkippingFailures(request, mFrontEnd.library);
        else
            enumerateAgentWide(request, mFrontEnd);
    });
}

CMPIStatus InstanceProvider::getInstance(const Request& request)
{
    return getProviderInstance(request.broker, request.context, request.result, request.path,
                               request.properties, mFrontEnd.library);
}

CMPIStatus InstanceProvider::setInstance(const Request& request, const CMPIInstance* instance)
{
    if (!mFrontEnd.writable)
        return refuse(request);
    return setProviderInstance(request.broker, request.context, request.result, request.path, instance,
                               request.properties, mFrontEnd.library);
}

CMPIStatus InstanceProvider::deleteInstance(const Request& request)
{
    if (!mFrontEnd.writable)
        return refuse(request);
    return deleteProviderInstance(request.broker, request.context, request.result, request.path,
                                  mFrontEnd.library);
}

CMPIStatus InstanceProvider::invokeMethod(const Request& request, const char* method, const CMPIArgs* in,
                                          CMPIArgs* out)
{
    return invokeProviderMethod(request.broker, request.context, request.result, request.path, method, in,
                                out, mFrontEnd.library);
}

void InstanceProvider::authorizeFilter(const Subscription& subscription)
{
    checked([&](CMPIStatus* status) {
        vrkauthorize(subscription.broker, subscription.context, subscription.filter, subscription.eventType,
                     subscription.classPath, &mMachine, status);
    });
}

void InstanceProvider::activateFilter(const Subscription& subscription, bool first)
{
    checked([&](CMPIStatus* status) {
        vrkactivate(subscription.broker, subscription.context, subscription.filter, subscription.eventType,
                    subscription.classPath, first, &mMachine, status);
    });
}

void InstanceProvider::deactivateFilter(const Subscription& subscription, bool last)
{
    checked([&](CMPIStatus* status) {
        vrkdeactivate(subscription.broker, subscription.context, subscription.filter, subscription.eventType,
                      subscription.classPath, last, &mMachine, status);
    });
}

void InstanceProvider::enableIndications(const CMPIBroker* broker, bool enabled)
{
    (enabled ? vrkenable : vrkdisable)(broker, &mMachine);
}

void InstanceProvider::stopIndications(const CMPIBroker* broker)
{
    if (mFrontEnd.indications)
        check(stopIndMachine(broker, &mMachine));
}

} // namespace quarn
