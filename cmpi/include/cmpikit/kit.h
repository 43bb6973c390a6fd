// The CMPI support library: start-up, errors, and the managed storage systems.
//
// Every function is thread-safe. One that takes a CMPI status sets it on success as well. A `char*` that is
// returned is new, and is released with vrkfree; a `const char*` is borrowed.
#pragma once

#include "cmpi/cmpi.h"
#include "wbemquarni/filer.h"

QUARN_API void initCMPIKit(const CMPIBroker* broker);

/// Names the broker that makes the messages of calls that are given none, on this thread. Each provider has
/// its own, which dies when that provider is unloaded, so no single one can be kept for all.
QUARN_API void setThreadBroker(const CMPIBroker* broker);

QUARN_API void raiseCMPIError(const CMPIBroker* broker, CMPIStatus* status, CMPIrc code, const char* text);
/// The format's first two "%s" are replaced by the two texts.
QUARN_API void raiseFormattedError(const CMPIBroker* broker, CMPIStatus* status, CMPIrc code,
                                   const char* format, const char* first, const char* second);
/// Code 1 with the storage status's text. Does nothing when that status holds no failure.
QUARN_API void raiseCMPIErrorQUARN(const CMPIBroker* broker, CMPIStatus* status, const QUARNStatus* failure);
QUARN_API void logDebugStatus(const CMPIBroker* broker, const char* className, const char* text);

/// A list of Filer.
QUARN_API VRKList getFilers(CMPIStatus* status, const CMPIBroker* broker, const CMPIContext* context,
                            const CMPIObjectPath* path);
/// `name` is an identifier or a host; port 0 stands for any. Code 6 when no such system is managed.
QUARN_API Filer* getFilerByName(CMPIStatus* status, const CMPIBroker* broker, const CMPIContext* context,
                                const CMPIObjectPath* path, const char* name, unsigned port);

QUARN_API const char* getQUARNNamespace(const CMPIBroker* broker, CMPIStatus* status);
QUARN_API const char* getINTEROPNamespace(const CMPIBroker* broker, CMPIStatus* status);
QUARN_API char* getSMISAgentVersionString(const CMPIBroker* broker, CMPIStatus* status);
