// QUARN_CacheService: the agent's storage-data cache, as a service that clients start and stop.
#include "support/builders.h"
#include "support/provider.h"
#include "wbemquarni/cache.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_CacheService";

Path getSinglePath(const Request& request)
{
    const Scope scope(request, request.path, nullptr);
    PathBuilder out(scope, className);
    out.key("Name", className);
    out.key("CreationClassName", className);
    out.key("SystemCreationClassName", "Corvane_ComputerSystem");
    out.key("SystemName", "localhost");
    return out.path();
}

const CMPIInstance* getSingleInstance(const Request& request)
{
    const Scope scope(request, request.path, nullptr);
    InstanceBuilder out(scope, getSinglePath(request), request.properties);
    out.set("AdapterType", AdapterType::Other);
    out.set("StartMode", "Automatic");
    out.setLazily("Started", [] { return FilerCache_isCacheRunning(StorageStatus().get()) != 0; });
    return out.instance();
}

/// A storage system that cannot be read now is added without its listings, and cached once it answers.
void startService(const Request& request)
{
    for (const Filer& filer : managedSystems(request, request.path)) {
        StorageStatus preloading;
        FilerCache_addEntry(&filer, /*preload=*/1, preloading.get());
        if (preloading.failed())
            checked([&](QUARNStatus* status) { FilerCache_addEntry(&filer, /*preload=*/0, status); });
    }
}

void stopService()
{
    checked([](QUARNStatus* status) { FilerCache_shutdownKURIUpdating(status); });
}

class CacheService : public Provider {
public:
    using Provider::Provider;

    CMPIStatus enumerate(const Request& request) override
    {
        if (request.form == Form::Instances)
            return getInstance(request);
        return answer(request.broker, request.result,
                      [&] { returnPath(request.result, getSinglePath(request)); });
    }

    /// Every path of the class names the one instance.
    CMPIStatus getInstance(const Request& request) override
    {
        return answer(request.broker, request.result,
                      [&] { returnInstance(request.result, getSingleInstance(request)); });
    }

    CMPIStatus invokeMethod(const Request& request, const char* method, const CMPIArgs*, CMPIArgs*) override
    {
        return answer(request.broker, request.result, [&] {
            if (equalsIgnoringCase(method, "StartService"))
                startService(request);
            else if (equalsIgnoringCase(method, "StopService"))
                stopService();
            else
                throw Error(CMPI_RC_ERR_METHOD_NOT_AVAILABLE, method ? method : "");
            returnData(request.result, toValue(request.broker, MethodCompleted));
        });
    }
};

} // namespace

QUARN_PROVIDER(QUARN_CacheService, CacheService)
QUARN_FACTORY(QUARN_CacheService, Method)
