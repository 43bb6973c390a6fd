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

/// Why the storage system could not be added, or nothing.
std::optional<std::string> addToCache(const Filer& filer)
{
    StorageStatus status;
    for (const int preload : {1, 0}) {
        clearQUARNStatus(status.get());
        FilerCache_addEntry(&filer, preload, status.get());
        if (!status.failed())
            return std::nullopt;
    }
    return status.text();
}

void startService(const Request& request)
{
    const Records<Filer> systems = managedSystems(request, request.path);
    std::vector<std::string> failures;
    for (const Filer& filer : systems)
        if (auto failure = addToCache(filer))
            failures.push_back(std::move(*failure));
    if (!systems.empty() && failures.size() == systems.size())
        throw Error(failures.front());
    for (const std::string& failure : failures)
        logError(request.broker, className, "Not cached: " + failure);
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
