// libtraplistener: hands the storage systems' SNMP traps to the providers that subscribed. See docs/traps.md.
#include "receiver.h"
#include "trap_hosts.h"

#include <unistd.h>

#include <atomic>
#include <shared_mutex>
#include <utility>

using namespace quarn;
using namespace quarn::traps;

namespace {

/// A member is gone, with its thread, before those above it.
struct Listener {
    Subscriptions subscriptions;
    Senders senders;
    TrapHosts trapHosts{senders};
    Receiver receiver{senders, subscriptions};
};

// Plain data, because the constructor and the destructor below run in no fixed order with those of objects.
std::shared_mutex gLifecycle;
Listener* gListener;
std::atomic<pid_t> gProcess;
QUARNStatus gStartFailure{1, nullptr};

} // namespace

QUARN_EXPORT __attribute__((constructor)) void SNMPTrapsListenerInit()
{
    const std::lock_guard lock(gLifecycle);
    if (gListener)
        return;
    gProcess = getpid();
    clearQUARNStatus(&gStartFailure);
    SNMPTrapsInitCallbacks();
    gListener = guarded(&gStartFailure, [] { return new Listener; });
    if (!gListener)
        SNMPTrapsCloseCallbacks();
}

QUARN_EXPORT __attribute__((destructor)) void SNMPTrapsListenerClose()
{
    // A forked child that exits has none of the threads, and would wait for them for ever.
    if (getpid() != gProcess)
        return;
    const std::lock_guard lock(gLifecycle);
    logThrough(nullptr); // At the end of the process the brokers may be gone already.
    delete std::exchange(gListener, nullptr);
    SNMPTrapsCloseCallbacks();
    clearQUARNStatus(&gStartFailure);
}

QUARN_EXPORT void SNMPTrapSubscribe(const CMPIBroker* pBrk, const char* pProvName, long trapType,
                                    SNMP_TRAP_CBFPTR pCallBackFptr, void* pCallBackData, CMPIStatus* pStatus)
{
    const auto work = [&] {
        if (!pProvName)
            throw Error("SNMPTrapSubscribe - Provider name parameter is null.");
        const std::shared_lock lock(gLifecycle);
        if (!gListener || !gListener->receiver.isListening()) {
            // There was no broker to tell when it happened.
            if (pBrk && gStartFailure.mErrString)
                logError(pBrk, logId, gStartFailure.mErrString);
            throw Error("SNMPTrapSubscribe - listener is not initialized.");
        }
        gListener->trapHosts.QUARNISnmpInit(pBrk);
        gListener->subscriptions.add({pProvName, pCallBackData, trapType, pCallBackFptr, pBrk});
    };
    guarded(pBrk, pStatus, work, "Unable to allocate SNMPTrapSubscription struct");
}

QUARN_EXPORT void SNMPTrapUnSubscribe(const CMPIBroker* pBrk, const char* pProvName, long trapType,
                                      CMPIStatus* pStatus)
{
    guarded(pBrk, pStatus, [&] {
        const std::shared_lock lock(gLifecycle);
        if (pProvName && gListener)
            gListener->subscriptions.remove(pProvName, trapType);
        else if (pBrk)
            throw Error(pProvName ? "SNMPTrapUnSubscribe - listener is not initialized."
                                  : "SNMPTrapUnSubscribe - Provider name parameter is null.");
    });
}
