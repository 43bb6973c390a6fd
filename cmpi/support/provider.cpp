#include "support/provider.h"

#include "support/request_scope.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace quarn {
namespace {

enum Kind : unsigned { InstanceKind = 1, AssociationKind = 2, MethodKind = 4, IndicationKind = 8 };

std::atomic<const CMPIBroker*> gBroker;

/// Guards the three below. The broker's mutex cannot guard its own creation.
std::mutex gLifecycle;
CMPIMutexHandle initMut;
bool bDone;
unsigned gKindsInUse;

class StartUpLock {
public:
    explicit StartUpLock(const CMPIBroker* broker) : mBroker(broker)
    {
        if (!initMut)
            initMut = broker->xft->newMutex(0);
        if (initMut) {
            broker->xft->lockMutex(initMut);
            return;
        }
        const MissingMutexLog& missing = thisProvider().missingMutexLog();
        logError(broker, missing.id, missing.text);
        if (missing.secondId)
            logError(broker, missing.secondId, "initMutex is NULL!");
    }
    StartUpLock(const StartUpLock&) = delete;
    StartUpLock& operator=(const StartUpLock&) = delete;
    ~StartUpLock()
    {
        if (initMut)
            mBroker->xft->unlockMutex(initMut);
    }

private:
    const CMPIBroker* mBroker;
};

void initProvider(const CMPIBroker* broker, Kind kind)
{
    const std::lock_guard lifecycle(gLifecycle);
    const StartUpLock startUp(broker);
    if (!bDone) {
        gBroker = broker;
        thisProvider().start(broker);
        bDone = true;
    }
    gKindsInUse |= kind;
}

/// A server unloads an idle provider again and again, so the mutex goes with the last MI. The broker stays,
/// for a server that goes on calling after a cleanup.
void releaseKind(Kind kind)
{
    const std::lock_guard lifecycle(gLifecycle);
    bDone = false;
    gKindsInUse &= ~kind;
    if (gKindsInUse != 0)
        return;
    if (initMut)
        gBroker.load()->xft->destroyMutex(std::exchange(initMut, nullptr));
    thisProvider().stop(gBroker);
}

template <class MI>
MI* create(const CMPIBroker* broker, CMPIStatus* status, Kind kind, MI& mi)
{
    return guarded(broker, status, [&] {
        if (!(broker->bft->brokerCapabilities & CMPI_MB_OSEncapsulationSupport))
            throw Error(CMPI_RC_ERR_NOT_SUPPORTED, "Morvex SMI providers require OS Encapsulation support");
        initCMPIKit(broker);
        char reason[256] = "";
        if (startQUARNI(reason, sizeof reason - 1) != 1)
            throw Error(reason);
        initProvider(broker, kind);
        return &mi;
    });
}

/// Hands a request to one of the provider's operations.
template <class Operation, class... Arguments>
CMPIStatus serve(Operation operation, const Request& request, const Arguments&... arguments)
{
    const RequestScope scope;
    CMPIStatus failure;
    const CMPIStatus status =
        guarded(request.broker, &failure, [&] { return (thisProvider().*operation)(request, arguments...); });
    return failure.rc == CMPI_RC_OK ? status : failure;
}

Request requestOf(const CMPIContext* context, const CMPIResult* result, Path path,
                  Form form = Form::Instances, PropertyList properties = nullptr)
{
    return {{gBroker, context}, result, path, form, properties};
}

// The instance MI

CMPIStatus instCleanup(CMPIInstanceMI*, const CMPIContext*, CMPIBoolean)
{
    statusOf(gBroker, [] { releaseKind(InstanceKind); });
    return {thisProvider().unloading(), nullptr};
}

CMPIStatus enumInstanceNames(CMPIInstanceMI*, const CMPIContext* context, const CMPIResult* result, Path path)
{
    return serve(&Provider::enumerate, requestOf(context, result, path, Form::Names));
}

CMPIStatus enumInstances(CMPIInstanceMI*, const CMPIContext* context, const CMPIResult* result, Path path,
                         PropertyList properties)
{
    return serve(&Provider::enumerate, requestOf(context, result, path, Form::Instances, properties));
}

CMPIStatus getInstance(CMPIInstanceMI*, const CMPIContext* context, const CMPIResult* result, Path path,
                       PropertyList properties)
{
    return serve(&Provider::getInstance, requestOf(context, result, path, Form::Instances, properties));
}

CMPIStatus createInstance(CMPIInstanceMI*, const CMPIContext* context, const CMPIResult* result, Path path,
                          const CMPIInstance*)
{
    return Provider::refuse(requestOf(context, result, path));
}

CMPIStatus setInstance(CMPIInstanceMI*, const CMPIContext* context, const CMPIResult* result, Path path,
                       const CMPIInstance* instance, PropertyList properties)
{
    return serve(&Provider::setInstance, requestOf(context, result, path, Form::Instances, properties),
                 instance);
}

CMPIStatus deleteInstance(CMPIInstanceMI*, const CMPIContext* context, const CMPIResult* result, Path path)
{
    return serve(&Provider::deleteInstance, requestOf(context, result, path));
}

CMPIStatus execQuery(CMPIInstanceMI*, const CMPIContext* context, const CMPIResult* result, Path path,
                     const char*, const char*)
{
    return Provider::refuse(requestOf(context, result, path));
}

// The association MI. A provider serves one association class, so the one in the request is not looked at.

CMPIStatus assocCleanup(CMPIAssociationMI*, const CMPIContext*, CMPIBoolean)
{
    return statusOf(gBroker, [] { releaseKind(AssociationKind); });
}

CMPIStatus associators(CMPIAssociationMI*, const CMPIContext* context, const CMPIResult* result, Path source,
                       const char*, const char* resultClass, const char* role, const char* resultRole,
                       PropertyList properties)
{
    return serve(&Provider::associators, requestOf(context, result, source, Form::Instances, properties),
                 Route{resultClass, role, resultRole});
}

CMPIStatus associatorNames(CMPIAssociationMI*, const CMPIContext* context, const CMPIResult* result,
                           Path source, const char*, const char* resultClass, const char* role,
                           const char* resultRole)
{
    return serve(&Provider::associators, requestOf(context, result, source, Form::Names),
                 Route{resultClass, role, resultRole});
}

CMPIStatus references(CMPIAssociationMI*, const CMPIContext* context, const CMPIResult* result, Path source,
                      const char* resultClass, const char* role, PropertyList properties)
{
    return serve(&Provider::references, requestOf(context, result, source, Form::Instances, properties),
                 Route{resultClass, role});
}

CMPIStatus referenceNames(CMPIAssociationMI*, const CMPIContext* context, const CMPIResult* result,
                          Path source, const char* resultClass, const char* role)
{
    return serve(&Provider::references, requestOf(context, result, source, Form::Names),
                 Route{resultClass, role});
}

// The method MI

CMPIStatus methodCleanup(CMPIMethodMI*, const CMPIContext*, CMPIBoolean)
{
    return statusOf(gBroker, [] { releaseKind(MethodKind); });
}

CMPIStatus invokeMethod(CMPIMethodMI*, const CMPIContext* context, const CMPIResult* result, Path path,
                        const char* method, const CMPIArgs* in, CMPIArgs* out)
{
    return serve(&Provider::invokeMethod, requestOf(context, result, path), method, in, out);
}

// The indication MI

CMPIStatus indCleanup(CMPIIndicationMI*, const CMPIContext*, CMPIBoolean)
{
    const CMPIStatus status = statusOf(gBroker, [] { thisProvider().stopIndications(gBroker); });
    statusOf(gBroker, [] { releaseKind(IndicationKind); });
    return status;
}

/// A server that was refused the unloading may come back with the MI that it has cleaned up.
Provider& startedForIndications()
{
    initProvider(gBroker, IndicationKind);
    return thisProvider();
}

CMPIStatus authorizeFilter(CMPIIndicationMI*, const CMPIContext* context, const CMPISelectExp* filter,
                           const char* eventType, Path classPath, const char* /*owner*/)
{
    return statusOf(gBroker, [&] {
        startedForIndications().authorizeFilter({{gBroker, context}, filter, eventType, classPath});
    });
}

CMPIStatus mustPoll(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*, const char*, Path)
{
    return {CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
}

CMPIStatus activateFilter(CMPIIndicationMI*, const CMPIContext* context, const CMPISelectExp* filter,
                          const char* eventType, Path classPath, CMPIBoolean first)
{
    return statusOf(gBroker, [&] {
        startedForIndications().activateFilter({{gBroker, context}, filter, eventType, classPath}, first);
    });
}

CMPIStatus deActivateFilter(CMPIIndicationMI*, const CMPIContext* context, const CMPISelectExp* filter,
                            const char* eventType, Path classPath, CMPIBoolean last)
{
    return statusOf(gBroker, [&] {
        thisProvider().deactivateFilter({{gBroker, context}, filter, eventType, classPath}, last);
    });
}

CMPIStatus enableIndications(CMPIIndicationMI*, const CMPIContext*)
{
    return statusOf(gBroker, [] { thisProvider().enableIndications(gBroker, true); });
}

CMPIStatus disableIndications(CMPIIndicationMI*, const CMPIContext*)
{
    return statusOf(gBroker, [] { thisProvider().enableIndications(gBroker, false); });
}

} // namespace

CMPIStatus Provider::refuse(const Request& request)
{
    request.result->ft->returnDone(request.result);
    return {CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
}

CMPIInstanceMI* createInstanceMI(const CMPIBroker* broker, CMPIStatus* status)
{
    static const CMPIInstanceMIFT instMIFT{CMPIVersion100, CMPIVersion100,    thisProvider().name(),
                                           instCleanup,    enumInstanceNames, enumInstances,
                                           getInstance,    createInstance,    setInstance,
                                           deleteInstance, execQuery};
    static CMPIInstanceMI instMI{nullptr, &instMIFT};
    return create(broker, status, InstanceKind, instMI);
}

CMPIAssociationMI* createAssociationMI(const CMPIBroker* broker, CMPIStatus* status)
{
    static const CMPIAssociationMIFT assocMIFT{CMPIVersion100, CMPIVersion100, thisProvider().name(),
                                               assocCleanup,   associators,    associatorNames,
                                               references,     referenceNames};
    static CMPIAssociationMI assocMI{nullptr, &assocMIFT};
    return create(broker, status, AssociationKind, assocMI);
}

CMPIMethodMI* createMethodMI(const CMPIBroker* broker, CMPIStatus* status)
{
    static const CMPIMethodMIFT methMIFT{CMPIVersion100, CMPIVersion100, thisProvider().name(), methodCleanup,
                                         invokeMethod};
    static CMPIMethodMI methMI{nullptr, &methMIFT};
    return create(broker, status, MethodKind, methMI);
}

CMPIIndicationMI* createIndicationMI(const CMPIBroker* broker, CMPIStatus* status)
{
    static const CMPIIndicationMIFT indMIFT{
        CMPIVersion100, CMPIVersion100, thisProvider().name(), indCleanup,        authorizeFilter,
        mustPoll,       activateFilter, deActivateFilter,      enableIndications, disableIndications};
    static CMPIIndicationMI indMI{nullptr, &indMIFT};
    return create(broker, status, IndicationKind, indMI);
}

} // namespace quarn
