#include "cmpikit/disk_drive.h"

#include "support/cim.h"

using namespace quarn;

char* getNameFromPathDeviceID(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return guarded(broker, status, [&] { return newText(keyText(path, "DeviceID")); });
}
