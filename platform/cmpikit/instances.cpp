#include "cmpikit/instances.h"

#include "each_system.h"
#include "support/bindings.h"

using namespace quarn;

CMPIStatus enumerateInstances(const CMPIBroker* broker, const CMPIContext* context, const CMPIResult* result,
                              const CMPIObjectPath* classPath, int withInstances, const char** properties,
                              const char* libraryName)
{
    return answer(broker, result, [&] {
        const Call call{broker, context};
        const Form form = withInstances ? Form::Instances : Form::Names;
        const InstanceLibrary library(libraryName);
        kit::onEverySystem(call, classPath, [&](const Filer& filer) {
            returnAll(result, library.enumerate(call, classPath, &filer, form, properties), form);
        });
    });
}

CMPIStatus getProviderInstance(const CMPIBroker* broker, const CMPIContext* context, const CMPIResult* result,
                               const CMPIObjectPath* path, const char** properties, const char* libraryName)
{
    return answer(broker, result, [&] {
        const InstanceLibrary library(libraryName);
        const CMPIInstance* instance = checked([&](CMPIStatus* status) {
            return library->mGetInstance(broker, context, status, path, properties);
        });
        if (!instance)
            throw Error(CMPI_RC_ERR_NOT_FOUND, "No such instance");
        returnInstance(result, instance);
    });
}

CMPIStatus setProviderInstance(const CMPIBroker* broker, const CMPIContext* context, const CMPIResult* result,
                               const CMPIObjectPath* path, const CMPIInstance* instance,
                               const char** properties, const char* libraryName)
{
    return answer(broker, result, [&] {
        const InstanceLibrary library(libraryName);
        if (!library->mSetInstance)
            throw Error(CMPI_RC_ERR_NOT_SUPPORTED);
        checked([&](CMPIStatus* status) {
            library->mSetInstance(broker, context, status, path, instance, properties);
        });
    });
}

CMPIStatus deleteProviderInstance(const CMPIBroker* broker, const CMPIContext* context,
                                  const CMPIResult* result, const CMPIObjectPath* path,
                                  const char* libraryName)
{
    return answer(broker, result, [&] {
        const InstanceLibrary library(libraryName);
        if (!library->mDeleteInstance)
            throw Error(CMPI_RC_ERR_NOT_SUPPORTED);
        checked([&](CMPIStatus* status) { library->mDeleteInstance(broker, context, status, path); });
    });
}

CMPIStatus invokeProviderMethod(const CMPIBroker* broker, const CMPIContext* context,
                                const CMPIResult* result, const CMPIObjectPath* path, const char* method,
                                const CMPIArgs* in, CMPIArgs* out, const char* libraryName)
{
    return answer(broker, result, [&] {
        const MethodLibrary library(libraryName);
        const CMPIData code = checked([&](CMPIStatus* status) {
            return library->mInvokeMethod(broker, context, status, path, method, in, out);
        });
        // Success without a value would make one server send a malformed response.
        if (Datum(code).isNull())
            throw Error(std::string(method) + " gave no return value");
        returnData(result, {code.type, code.value});
    });
}
