// The texts of keys. Any name comes back as it went in, and no identifier holds a quotation mark.
//
// A decoder that takes a `char*` splits that text in place: its parts last as long as the text, and are not
// released. The host it gives is a name for getFilerByName, and the port is 0, because an object keeps its
// identity when its storage system is reached another way.
#pragma once

#include "cmpikit/kit.h"

QUARN_API char* encodeSystemName(const CMPIBroker* broker, CMPIStatus* status, const Filer* filer);
QUARN_API void decodeSystemName(const CMPIBroker* broker, CMPIStatus* status, char* systemName,
                                const char** host);

/// Null when memory runs out.
QUARN_API char* encodeInstanceID(const Filer* filer, const char* name);
QUARN_API void getFilerAndNameFromInstanceId(QUARNStatus* status, char* instanceId, const char** host,
                                             unsigned* port, const char** name);
/// The name within the path's InstanceID key.
QUARN_API char* getNameFromPathInstanceID(const CMPIBroker* broker, const CMPIObjectPath* path,
                                          CMPIStatus* status);
