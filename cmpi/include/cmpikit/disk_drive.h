// Disk drives.
#pragma once

#include "cmpikit/kit.h"

/// The name of the disk that a drive's path stands for, as a new text.
QUARN_API char* getNameFromPathDeviceID(const CMPIBroker* broker, const CMPIObjectPath* path,
                                        CMPIStatus* status);
