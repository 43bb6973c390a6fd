// The names under which a storage system is a SCSI target. Each is a new text, or null with a good status
// when the storage system has no such node.
#pragma once

#include "cmpikit/kit.h"
#include "filters/masking.h"
#include "wbemquarni/kuri.h"

/// Of iSCSI nodes, the first.
QUARN_API char* getNodeName(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server,
                            ControllerType type);
/// `index` counts from 1.
QUARN_API void getISCSINodeName(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server,
                                unsigned long index, char** name, int reserved);
