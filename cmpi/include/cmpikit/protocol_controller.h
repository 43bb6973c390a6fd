// Protocol controllers that stand for initiator groups.
#pragma once

#include "cmpikit/kit.h"
#include "wbemquarni/kuri.h"

QUARN_API CMPIObjectPath* newProtocolControllerObjectPath(const CMPIBroker* broker,
                                                          const CMPIObjectPath* namespacePath,
                                                          const char* igroup, const char* systemName,
                                                          CMPIStatus* status);
/// The group's name is a new text.
QUARN_API void decodeProtocolControllerDeviceID(const char* deviceId, char** igroup, QUARNStatus* status);

/// Changes the name that people see. The name in the keys stays, so that paths remain valid. Non-zero on
/// success.
QUARN_API int setIGroupElementName(const CMPIBroker* broker, const Filer* filer, const char* igroup,
                                   const char* newName, CMPIStatus* status);
/// `className` opens the message of a failure.
QUARN_API void deleteIGroupForcibly(const CMPIBroker* broker, KURIServer* server, const char* igroup,
                                    CMPIStatus* status, const char* className);
