// CMPI's function tables, as far as version 2.0 has them: servers in the field have no later slot.
//
// A server may leave a slot null whatever its version word says, so test the rarer ones before calling.
// A CMPIStatus* may be null. A property list ends with a null pointer; a null list means every property.
#pragma once

#include "cmpi/data.h"

#include <stddef.h>

struct timespec;

/// Threads, indications and requests to other providers.
struct CMPIBrokerFT {
    uint32_t brokerCapabilities;
    CMPIVersion brokerVersion;
    const char* brokerName;
    CMPIContext* (*prepareAttachThread)(const CMPIBroker*, const CMPIContext*);
    CMPIStatus (*attachThread)(const CMPIBroker*, const CMPIContext*);
    CMPIStatus (*detachThread)(const CMPIBroker*, const CMPIContext*);
    CMPIStatus (*deliverIndication)(const CMPIBroker*, const CMPIContext*, const char* nameSpace,
                                    const CMPIInstance*);
    CMPIEnumeration* (*enumerateInstanceNames)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                               CMPIStatus*);
    CMPIInstance* (*getInstance)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                 const char** properties, CMPIStatus*);
    CMPIObjectPath* (*createInstance)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                      const CMPIInstance*, CMPIStatus*);
    CMPIStatus (*modifyInstance)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                 const CMPIInstance*, const char** properties);
    CMPIStatus (*deleteInstance)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*);
    CMPIEnumeration* (*execQuery)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                  const char* query, const char* language, CMPIStatus*);
    CMPIEnumeration* (*enumerateInstances)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                           const char** properties, CMPIStatus*);
    CMPIEnumeration* (*associators)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                    const char* assocClass, const char* resultClass, const char* role,
                                    const char* resultRole, const char** properties, CMPIStatus*);
    CMPIEnumeration* (*associatorNames)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                        const char* assocClass, const char* resultClass, const char* role,
                                        const char* resultRole, CMPIStatus*);
    CMPIEnumeration* (*references)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                   const char* resultClass, const char* role, const char** properties,
                                   CMPIStatus*);
    CMPIEnumeration* (*referenceNames)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*,
                                       const char* resultClass, const char* role, CMPIStatus*);
    CMPIData (*invokeMethod)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char* method,
                             const CMPIArgs* in, CMPIArgs* out, CMPIStatus*);
    CMPIStatus (*setProperty)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char* name,
                              const CMPIValue*, CMPIType);
    CMPIData (*getProperty)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char* name,
                            CMPIStatus*);
};

/// Makes objects, which die when the current call returns, and logs.
struct CMPIBrokerEncFT {
    CMPIVersion ftVersion;
    CMPIInstance* (*newInstance)(const CMPIBroker*, const CMPIObjectPath*, CMPIStatus*);
    CMPIObjectPath* (*newObjectPath)(const CMPIBroker*, const char* nameSpace, const char* className,
                                     CMPIStatus*);
    CMPIArgs* (*newArgs)(const CMPIBroker*, CMPIStatus*);
    CMPIString* (*newString)(const CMPIBroker*, const char* text, CMPIStatus*);
    CMPIArray* (*newArray)(const CMPIBroker*, CMPICount size, CMPIType element, CMPIStatus*);
    CMPIDateTime* (*newDateTime)(const CMPIBroker*, CMPIStatus*);
    CMPIDateTime* (*newDateTimeFromBinary)(const CMPIBroker*, CMPIUint64 microseconds, CMPIBoolean interval,
                                           CMPIStatus*);
    CMPIDateTime* (*newDateTimeFromChars)(const CMPIBroker*, const char* text, CMPIStatus*);
    CMPISelectExp* (*newSelectExp)(const CMPIBroker*, const char* query, const char* language,
                                   CMPIArray** projection, CMPIStatus*);
    CMPIBoolean (*classPathIsA)(const CMPIBroker*, const CMPIObjectPath*, const char* className, CMPIStatus*);
    CMPIString* (*toString)(const CMPIBroker*, const void* object, CMPIStatus*);
    CMPIBoolean (*isOfType)(const CMPIBroker*, const void* object, const char* type, CMPIStatus*);
    CMPIString* (*getType)(const CMPIBroker*, const void* object, CMPIStatus*);
    CMPIString* (*getMessage)(const CMPIBroker*, const char* id, const char* fallback, CMPIStatus*, CMPICount,
                              ...);
    CMPIStatus (*logMessage)(const CMPIBroker*, CMPISeverity, const char* id, const char* text,
                             const CMPIString*);
    CMPIStatus (*trace)(const CMPIBroker*, CMPILevel, const char* component, const char* text,
                        const CMPIString*);
    CMPIError* (*newCMPIError)(const CMPIBroker*, const char* owner, const char* id, const char* text,
                               int32_t severity, int32_t probableCause, CMPIrc, CMPIStatus*);
    CMPIStatus (*openMessageFile)(const CMPIBroker*, const char* file, CMPIMsgFileHandle*);
    CMPIStatus (*closeMessageFile)(const CMPIBroker*, CMPIMsgFileHandle);
    CMPIString* (*getMessage2)(const CMPIBroker*, const char* id, CMPIMsgFileHandle, const char* fallback,
                               CMPIStatus*, CMPICount, ...);
};

/// The operating system's services. Some servers lack joinThread to threadSleep, and signalCondition.
struct CMPIBrokerExtFT {
    CMPIVersion ftVersion;
    char* (*resolveFileName)(const char* name);
    CMPIThreadHandle (*newThread)(void* (*start)(void*), void* argument, int detached);
    int (*joinThread)(CMPIThreadHandle, void** result);
    int (*exitThread)(void* result);
    int (*cancelThread)(CMPIThreadHandle);
    int (*threadSleep)(CMPIUint32 milliseconds);
    int (*threadOnce)(int* once, void (*function)());
    int (*createThreadKey)(CMPIThreadKey*, void (*cleanup)(void*));
    int (*destroyThreadKey)(CMPIThreadKey);
    void* (*getThreadSpecific)(CMPIThreadKey);
    int (*setThreadSpecific)(CMPIThreadKey, void* value);
    CMPIMutexHandle (*newMutex)(int options);
    void (*destroyMutex)(CMPIMutexHandle);
    void (*lockMutex)(CMPIMutexHandle);
    void (*unlockMutex)(CMPIMutexHandle);
    CMPIConditionHandle (*newCondition)(int options);
    void (*destroyCondition)(CMPIConditionHandle);
    int (*condWait)(CMPIConditionHandle, CMPIMutexHandle);
    int (*timedCondWait)(CMPIConditionHandle, CMPIMutexHandle, timespec* deadline);
    int (*signalCondition)(CMPIConditionHandle);
};

struct CMPIBrokerMemFT {
    CMPIVersion ftVersion;
    CMPIGcStat* (*mark)(const CMPIBroker*, CMPIStatus*);
    CMPIStatus (*release)(const CMPIBroker*, const CMPIGcStat*);
    void* (*cmpiMalloc)(const CMPIBroker*, size_t);
    void* (*cmpiCalloc)(const CMPIBroker*, size_t count, size_t size);
    void* (*cmpiRealloc)(const CMPIBroker*, void*, size_t);
    char* (*cmpiStrDup)(const CMPIBroker*, const char*);
    void (*cmpiFree)(const CMPIBroker*, void*);
    void (*freeInstance)(const CMPIBroker*, CMPIInstance*);
    void (*freeObjectPath)(const CMPIBroker*, CMPIObjectPath*);
    void (*freeArgs)(const CMPIBroker*, CMPIArgs*);
    void (*freeString)(const CMPIBroker*, CMPIString*);
    void (*freeArray)(const CMPIBroker*, CMPIArray*);
    void (*freeDateTime)(const CMPIBroker*, CMPIDateTime*);
    void (*freeSelectExp)(const CMPIBroker*, CMPISelectExp*);
};

struct CMPIContextFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIContext*);
    CMPIContext* (*clone)(const CMPIContext*, CMPIStatus*);
    CMPIData (*getEntry)(const CMPIContext*, const char* name, CMPIStatus*);
    CMPIData (*getEntryAt)(const CMPIContext*, CMPICount index, CMPIString** name, CMPIStatus*);
    CMPICount (*getEntryCount)(const CMPIContext*, CMPIStatus*);
    CMPIStatus (*addEntry)(const CMPIContext*, const char* name, const CMPIValue*, CMPIType);
};

struct CMPIResultFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIResult*);
    CMPIResult* (*clone)(const CMPIResult*, CMPIStatus*);
    CMPIStatus (*returnData)(const CMPIResult*, const CMPIValue*, CMPIType);
    CMPIStatus (*returnInstance)(const CMPIResult*, const CMPIInstance*);
    CMPIStatus (*returnObjectPath)(const CMPIResult*, const CMPIObjectPath*);
    CMPIStatus (*returnDone)(const CMPIResult*);
    CMPIStatus (*returnError)(const CMPIResult*, const CMPIError*);
};

struct CMPIInstanceFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIInstance*);
    CMPIInstance* (*clone)(const CMPIInstance*, CMPIStatus*);
    CMPIData (*getProperty)(const CMPIInstance*, const char* name, CMPIStatus*);
    CMPIData (*getPropertyAt)(const CMPIInstance*, CMPICount index, CMPIString** name, CMPIStatus*);
    CMPICount (*getPropertyCount)(const CMPIInstance*, CMPIStatus*);
    CMPIStatus (*setProperty)(const CMPIInstance*, const char* name, const CMPIValue*, CMPIType);
    CMPIObjectPath* (*getObjectPath)(const CMPIInstance*, CMPIStatus*);
    CMPIStatus (*setPropertyFilter)(CMPIInstance*, const char** properties, const char** keys);
    CMPIStatus (*setObjectPath)(CMPIInstance*, const CMPIObjectPath*);
    CMPIStatus (*setPropertyWithOrigin)(const CMPIInstance*, const char* name, const CMPIValue*, CMPIType,
                                        const char* origin);
};

struct CMPIObjectPathFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIObjectPath*);
    CMPIObjectPath* (*clone)(const CMPIObjectPath*, CMPIStatus*);
    CMPIStatus (*setNameSpace)(CMPIObjectPath*, const char* nameSpace);
    CMPIString* (*getNameSpace)(const CMPIObjectPath*, CMPIStatus*);
    CMPIStatus (*setHostname)(CMPIObjectPath*, const char* host);
    CMPIString* (*getHostname)(const CMPIObjectPath*, CMPIStatus*);
    CMPIStatus (*setClassName)(CMPIObjectPath*, const char* className);
    CMPIString* (*getClassName)(const CMPIObjectPath*, CMPIStatus*);
    CMPIStatus (*addKey)(CMPIObjectPath*, const char* name, const CMPIValue*, CMPIType);
    CMPIData (*getKey)(const CMPIObjectPath*, const char* name, CMPIStatus*);
    CMPIData (*getKeyAt)(const CMPIObjectPath*, CMPICount index, CMPIString** name, CMPIStatus*);
    CMPICount (*getKeyCount)(const CMPIObjectPath*, CMPIStatus*);
    CMPIStatus (*setNameSpaceFromObjectPath)(CMPIObjectPath*, const CMPIObjectPath* source);
    CMPIStatus (*setHostAndNameSpaceFromObjectPath)(CMPIObjectPath*, const CMPIObjectPath* source);
    CMPIData (*getClassQualifier)(const CMPIObjectPath*, const char* qualifier, CMPIStatus*);
    CMPIData (*getPropertyQualifier)(const CMPIObjectPath*, const char* property, const char* qualifier,
                                     CMPIStatus*);
    CMPIData (*getMethodQualifier)(const CMPIObjectPath*, const char* method, const char* qualifier,
                                   CMPIStatus*);
    CMPIData (*getParameterQualifier)(const CMPIObjectPath*, const char* method, const char* parameter,
                                      const char* qualifier, CMPIStatus*);
    CMPIString* (*toString)(const CMPIObjectPath*, CMPIStatus*);
};

struct CMPIArgsFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIArgs*);
    CMPIArgs* (*clone)(const CMPIArgs*, CMPIStatus*);
    CMPIStatus (*addArg)(const CMPIArgs*, const char* name, const CMPIValue*, CMPIType);
    CMPIData (*getArg)(const CMPIArgs*, const char* name, CMPIStatus*);
    CMPIData (*getArgAt)(const CMPIArgs*, CMPICount index, CMPIString** name, CMPIStatus*);
    CMPICount (*getArgCount)(const CMPIArgs*, CMPIStatus*);
};

struct CMPIStringFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIString*);
    CMPIString* (*clone)(const CMPIString*, CMPIStatus*);
    const char* (*getCharPtr)(const CMPIString*, CMPIStatus*);
};

struct CMPIArrayFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIArray*);
    CMPIArray* (*clone)(const CMPIArray*, CMPIStatus*);
    CMPICount (*getSize)(const CMPIArray*, CMPIStatus*);
    CMPIType (*getSimpleType)(const CMPIArray*, CMPIStatus*);
    CMPIData (*getElementAt)(const CMPIArray*, CMPICount index, CMPIStatus*);
    CMPIStatus (*setElementAt)(CMPIArray*, CMPICount index, const CMPIValue*, CMPIType);
};

struct CMPIEnumerationFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIEnumeration*);
    CMPIEnumeration* (*clone)(const CMPIEnumeration*, CMPIStatus*);
    CMPIData (*getNext)(const CMPIEnumeration*, CMPIStatus*);
    CMPIBoolean (*hasNext)(const CMPIEnumeration*, CMPIStatus*);
    CMPIArray* (*toArray)(const CMPIEnumeration*, CMPIStatus*);
};

struct CMPIDateTimeFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPIDateTime*);
    CMPIDateTime* (*clone)(const CMPIDateTime*, CMPIStatus*);
    CMPIUint64 (*getBinaryFormat)(const CMPIDateTime*, CMPIStatus*);
    CMPIString* (*getStringFormat)(const CMPIDateTime*, CMPIStatus*);
    CMPIBoolean (*isInterval)(const CMPIDateTime*, CMPIStatus*);
};

struct CMPISelectExpFT {
    CMPIVersion ftVersion;
    CMPIStatus (*release)(CMPISelectExp*);
    CMPISelectExp* (*clone)(const CMPISelectExp*, CMPIStatus*);
    CMPIBoolean (*evaluate)(const CMPISelectExp*, const CMPIInstance*, CMPIStatus*);
    CMPIString* (*getString)(const CMPISelectExp*, CMPIStatus*);
    CMPISelectCond* (*getDOC)(const CMPISelectExp*, CMPIStatus*);
    CMPISelectCond* (*getCOD)(const CMPISelectExp*, CMPIStatus*);
    CMPIBoolean (*evaluateUsingAccessor)(const CMPISelectExp*, CMPIData (*accessor)(const char* name, void*),
                                         void* argument, CMPIStatus*);
};

// The provider fills the remaining tables, every slot of them: servers call without looking.

struct CMPIInstanceMIFT {
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIInstanceMI*, const CMPIContext*, CMPIBoolean terminating);
    CMPIStatus (*enumerateInstanceNames)(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*,
                                         const CMPIObjectPath*);
    CMPIStatus (*enumerateInstances)(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*,
                                     const CMPIObjectPath*, const char** properties);
    CMPIStatus (*getInstance)(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                              const char** properties);
    CMPIStatus (*createInstance)(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*,
                                 const CMPIObjectPath*, const CMPIInstance*);
    CMPIStatus (*modifyInstance)(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*,
                                 const CMPIObjectPath*, const CMPIInstance*, const char** properties);
    CMPIStatus (*deleteInstance)(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*,
                                 const CMPIObjectPath*);
    CMPIStatus (*execQuery)(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                            const char* query, const char* language);
};

struct CMPIAssociationMIFT {
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIAssociationMI*, const CMPIContext*, CMPIBoolean terminating);
    CMPIStatus (*associators)(CMPIAssociationMI*, const CMPIContext*, const CMPIResult*,
                              const CMPIObjectPath*, const char* assocClass, const char* resultClass,
                              const char* role, const char* resultRole, const char** properties);
    CMPIStatus (*associatorNames)(CMPIAssociationMI*, const CMPIContext*, const CMPIResult*,
                                  const CMPIObjectPath*, const char* assocClass, const char* resultClass,
                                  const char* role, const char* resultRole);
    CMPIStatus (*references)(CMPIAssociationMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                             const char* resultClass, const char* role, const char** properties);
    CMPIStatus (*referenceNames)(CMPIAssociationMI*, const CMPIContext*, const CMPIResult*,
                                 const CMPIObjectPath*, const char* resultClass, const char* role);
};

struct CMPIMethodMIFT {
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIMethodMI*, const CMPIContext*, CMPIBoolean terminating);
    CMPIStatus (*invokeMethod)(CMPIMethodMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                               const char* method, const CMPIArgs* in, CMPIArgs* out);
};

struct CMPIIndicationMIFT {
    CMPIVersion ftVersion;
    CMPIVersion miVersion;
    const char* miName;
    CMPIStatus (*cleanup)(CMPIIndicationMI*, const CMPIContext*, CMPIBoolean terminating);
    CMPIStatus (*authorizeFilter)(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*,
                                  const char* className, const CMPIObjectPath*, const char* owner);
    CMPIStatus (*mustPoll)(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*, const char* className,
                           const CMPIObjectPath*);
    CMPIStatus (*activateFilter)(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*,
                                 const char* className, const CMPIObjectPath*, CMPIBoolean first);
    CMPIStatus (*deActivateFilter)(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*,
                                   const char* className, const CMPIObjectPath*, CMPIBoolean last);
    CMPIStatus (*enableIndications)(CMPIIndicationMI*, const CMPIContext*);
    CMPIStatus (*disableIndications)(CMPIIndicationMI*, const CMPIContext*);
};
