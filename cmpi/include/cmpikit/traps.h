// SNMP traps, and the loader that binds the library which listens for them. See docs/traps.md.
#pragma once

#include "cmpikit/kit.h"

union int_vardata {
    char* mdata_chars;
    long mdata_int;
};

/// One variable of a trap. The record and its name come from vrkcalloc and vrkstrdup.
struct varListData {
    int_vardata data;
    int mDataType; ///< CMPI_charsptr.
    char* name;    ///< The object identifier.
    void (*free_node_data)(void*);
};
using p_varListData = varListData*;
QUARN_RECORD(varListData, free_varListData, free_varList)

/// Runs on the listener's thread, and must not subscribe, unsubscribe, load or unload the listener.
/// `variables`, a list of varListData, is lent for the call.
using SNMP_TRAP_CBFPTR = int (*)(long trap, const char* address, void* callbackData, VRKList variables);

using SNMPSUBSCRIBE = void (*)(const CMPIBroker*, const char* providerName, long trap, SNMP_TRAP_CBFPTR,
                               void* callbackData, CMPIStatus*);
/// Once it has returned, the subscription's callback and broker are no longer used.
using SNMPUNSUBSCRIBE = void (*)(const CMPIBroker*, const char* providerName, long trap, CMPIStatus*);

struct SNMPImpl {
    void* mHandle;
    SNMPSUBSCRIBE mSNMPImplSubscribe;
    SNMPUNSUBSCRIBE mSNMPImplUnsubscribe;
};

/// The listener runs from the first load until the last unload, which drops every subscription.
QUARN_API SNMPImpl VRKLoadSNMPImpl(QUARNStatus* status);
QUARN_API void VRKUnloadSNMPImpl(SNMPImpl binding, QUARNStatus* status);
