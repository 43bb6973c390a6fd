// Reading and making object paths, instances and arrays.
#pragma once

#include "cmpikit/kit.h"

/// A row of a class's table of properties without a value. The table ends with a row of zeros.
struct EmptyCMPIProperty {
    CMPIType mType;
    const char* mName;
};

// A key or property that is missing or of another type is a failure with code 4.
QUARN_API char* getKeyAsChar(CMPIStatus* status, const CMPIObjectPath* path, const char* name);
QUARN_API const char* getKeyAsConstChar(CMPIStatus* status, const CMPIObjectPath* path, const char* name);
QUARN_API CMPIData getObjectPathKey(const CMPIBroker* broker, CMPIStatus* status, const CMPIObjectPath* path,
                                    const char* name, CMPIType type);
QUARN_API char* getPropertyAsChar(CMPIStatus* status, const CMPIInstance* instance, const char* name);
QUARN_API const char* getNamespaceAsConstChar(CMPIStatus* status, const CMPIObjectPath* path);
QUARN_API char* getObjectPathClass(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status);
QUARN_API char* getSourceInstanceModelPath(CMPIStatus* status, const CMPIInstance* instance);

/// A path of the class alone, which newInstance copies. Within a request (currentQUARNRequest) the same one
/// serves each call for that class, since the server keeps every object that a request makes until its end.
QUARN_API CMPIObjectPath* getClassOnlyPath(const CMPIBroker* broker, CMPIStatus* status,
                                           const char* namespaceName, const char* className);

/// Each makes a path without keys in the namespace of the given one.
QUARN_API CMPIObjectPath* createCMPIObjectPath(const CMPIBroker* broker, CMPIStatus* status,
                                               const CMPIObjectPath* namespacePath, const char* className);
QUARN_API CMPIObjectPath* getClassObjectPath(const CMPIBroker* broker, const CMPIContext* context,
                                             const CMPIObjectPath* namespacePath, const char* className,
                                             CMPIStatus* status);

/// Sets the wanted properties of the table to null, except those that have a value. One that the server
/// refuses is passed over, so the status is left as it is.
QUARN_API void addEmptyPropertyArray(const CMPIBroker* broker, CMPIStatus* status, CMPIInstance* instance,
                                     const EmptyCMPIProperty* table, const char** properties);

/// A list of uint16 holds the numbers themselves, so its elements need no release.
QUARN_API void addUINT16ToList(const CMPIBroker* broker, CMPIStatus* status, VRKList list, uint16_t value);
QUARN_API CMPIArray* createArrayFromUINT16List(const CMPIBroker* broker, CMPIStatus* status, VRKList list);
/// The same, for a caller that names the type. Any other than CMPI_uint16A is a failure.
QUARN_API CMPIArray* convertListToArray(const CMPIBroker* broker, CMPIStatus* status, VRKList list,
                                        CMPIType type);
