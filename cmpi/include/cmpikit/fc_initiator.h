// The Fibre Channel ports that a storage system uses as an initiator.
#pragma once

#include "cmpikit/kit.h"
#include "wbemquarni/kuri.h"

/// The numbers are those of the CIM schema, and the lists are lists of uint16.
struct FCInitiatorPort {
    const char* mSysName;
    const char* mDeviceID; ///< The port's WWN, as sixteen upper-case hexadecimal digits.
    const char* mElementName;
    uint16_t mUsageRestriction;
    uint16_t mPortType;
    uint16_t mLinkTechnology;
    uint64_t mSpeed;
    uint64_t mMaxSpeed;
    uint64_t mSupportedMaxTransUnit;
    VRKList mOpStatus;
    VRKList mSupportedFC4Types;
    VRKList mActiveFC4Types;
};
QUARN_RECORD(FCInitiatorPort, freeFCInitiatorPort, freeFCInitiatorPorts)

/// A new list of the ports, or of the one with that DeviceID. One exchange gives everything, so `keysOnly`
/// saves nothing.
QUARN_API VRKList doSysConfig(const CMPIBroker* broker, CMPIStatus* status, const Filer* filer,
                              KURIServer* server, int keysOnly, const char* deviceId);
