// The generic instance and method routines. Each asks the named library and finishes the result.
#pragma once

#include "cmpikit/kit.h"

/// A storage system that fails is logged; the others are delivered, and the first failure is the answer.
QUARN_API CMPIStatus enumerateInstances(const CMPIBroker* broker, const CMPIContext* context,
                                        const CMPIResult* result, const CMPIObjectPath* classPath,
                                        int withInstances, const char** properties, const char* library);
QUARN_API CMPIStatus getProviderInstance(const CMPIBroker* broker, const CMPIContext* context,
                                         const CMPIResult* result, const CMPIObjectPath* path,
                                         const char** properties, const char* library);
QUARN_API CMPIStatus setProviderInstance(const CMPIBroker* broker, const CMPIContext* context,
                                         const CMPIResult* result, const CMPIObjectPath* path,
                                         const CMPIInstance* instance, const char** properties,
                                         const char* library);
QUARN_API CMPIStatus deleteProviderInstance(const CMPIBroker* broker, const CMPIContext* context,
                                            const CMPIResult* result, const CMPIObjectPath* path,
                                            const char* library);
QUARN_API CMPIStatus invokeProviderMethod(const CMPIBroker* broker, const CMPIContext* context,
                                          const CMPIResult* result, const CMPIObjectPath* path,
                                          const char* method, const CMPIArgs* in, CMPIArgs* out,
                                          const char* library);
