// Having the managed storage systems send their traps to this host.
#pragma once

#include "cmpikit/filer_changes.h"
#include "senders.h"

namespace quarn::traps {

/// One at a time. The storage systems keep the registration after it is gone.
class TrapHosts {
public:
    explicit TrapHosts(Senders& senders);
    ~TrapHosts();

    /// Registers with every storage system and follows their changes, unless that has been done.
    void QUARNISnmpInit(const CMPIBroker* broker);

private:
    static void FilerCallback(FilerReason reason, const Filer* filer);

    /// A step that fails is only logged.
    void enrol(const Filer& filer, const std::string& address, const CMPIBroker* broker);

    Senders& mSenders;
    std::mutex mMutex;
    bool mRegistered = false;
};

} // namespace quarn::traps
