// The identifiers of shares and quotas, and the choice of a setting for a client's goal. The decoders work as
// those of identifiers.h do.
#pragma once

#include "cmpikit/kit.h"
#include "wbemquarni/file_system.h"
#include "wbemquarni/quota.h"
#include "wbemquarni/share.h"

/// Null when memory runs out.
QUARN_API char* encodeFileShareID(const Filer* filer, const Share* share);
QUARN_API void decodeFileShareID(char* instanceId, const char** host, unsigned* port, ShareType* type,
                                 const char** mount, const char** share, QUARNStatus* status);

QUARN_API char* encodePrincipalID(const Filer* filer, const QuotaPrincipal* principal, QUARNStatus* status);
QUARN_API void decodePrincipalEntryID(char* instanceId, const char** host, unsigned* port, const char** name,
                                      QuotaTypeEnum* type, QUARNStatus* status);

QUARN_API char* encodeFSQConfigEntryID(const Filer* filer, const QuotaKURIKeys* keys, QUARNStatus* status);
/// The keys are a new record.
QUARN_API void decodeFSQConfigEntryID(char* instanceId, const char** host, unsigned* port,
                                      QuotaKURIKeys** keys, QUARNStatus* status);

// Of the settings that have every value the goal asks for, the one that its InstanceID names, or else the
// first. Null with a good status when none has. `parameter` names the goal in messages.
QUARN_API const FileSystemSetting* chooseBestFileSystemSetting(const CMPIBroker* broker, const Filer* filer,
                                                               const CMPIInstance* goal,
                                                               const char* parameter, CMPIStatus* status);
QUARN_API const FileExportSetting* chooseBestFileExportSetting(const CMPIBroker* broker, const Filer* filer,
                                                               const CMPIInstance* goal,
                                                               const char* parameter, CMPIStatus* status);

/// An argument that is an array, or null when it has no value. Anything else fails with code 4.
QUARN_API const CMPIArray* getEmbeddedArrParam(const CMPIBroker* broker, const CMPIArgs* arguments,
                                               const char* name, const char* className, CMPIStatus* status);
