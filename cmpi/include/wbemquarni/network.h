// Ethernet interfaces and their addresses. The getters append to the caller's list, in the storage system's
// order; a null filter selects everything.
#pragma once

#include "wbemquarni/kuri.h"

struct NetworkInterface {
    const char* mName;
    unsigned mIndex;         ///< Its row in the SNMP interface tables, from 1.
    const char* mMACAddress; ///< Twelve upper-case hexadecimal digits.
    uint64_t mSpeed;         ///< Bits per second.
    uint64_t mMaxSpeed;
    uint32_t mMTU;
    int mEnabled;
    int mLinkUp;
    int mFullDuplex;
    int mAutoNegotiate;
};
QUARN_RECORD(NetworkInterface, freeNetworkInterface, freeNetworkInterfaces)

QUARN_API void getNetworkInterfaces(const Filer* filer, const char* name, VRKList interfaces,
                                    QUARNStatus* status);

struct IPAddressInfo {
    const char* mAddress; ///< IPv4, dotted.
    const char* mNetmask;
    const char* mInterface;
    int mEnabled; ///< This and the link are the interface's.
    int mLinkUp;
};
QUARN_RECORD(IPAddressInfo, freeIPAddressInfo, freeIPAddressInfos)

QUARN_API void getIPAddresses(const Filer* filer, const char* interfaceName, VRKList addresses,
                              QUARNStatus* status);

/// One address of an interface.
struct QUARNIPInfo {
    const char* mInterface;
    const char* mIPAddress;
    const char* mMACAddress;
};
QUARN_RECORD(QUARNIPInfo, freeQUARNIPInfo, freeQUARNIPInfos)

/// A new list. One exchange tells everything, so the two flags save nothing.
QUARN_API VRKList getIPInfoCLI(QUARNStatus* status, KURIServer* server, const char* interfaceName,
                               int withAddress, int withMACAddress);
