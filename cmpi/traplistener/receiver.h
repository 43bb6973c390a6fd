// The socket, and the thread that turns its datagrams into traps.
#pragma once

#include "log.h"
#include "netsnmp.h"
#include "senders.h"
#include "subscriptions.h"

#include <atomic>
#include <memory>

namespace quarn::traps {

/// net-snmp is shared with the CIM server, which may use it too. So this is a session outside its global
/// list, and init_snmp is never called: that would read configuration and MIB files and set the locale.
class Receiver {
public:
    /// Throws the reason when it cannot listen.
    Receiver(Senders& senders, Subscriptions& subscriptions);

    bool isListening() const { return mListening; }

private:
    /// Ends the thread's wait.
    struct Alarm {
        Alarm();
        Alarm(const Alarm&) = delete;
        ~Alarm();
        const int descriptor;
    };

    static int checkSender(netsnmp_session*, netsnmp_transport*, void* origin, int length);
    static int catchReport(netsnmp_session*, netsnmp_pdu*, int parseError);
    static int vrkSNMPCallback(int operation, netsnmp_session*, int requestId, netsnmp_pdu*, void* self);

    void createSNMPSession();
    void SNMPTrapsStartListening(const std::stop_token& stop);

    Senders& mSenders;
    Subscriptions& mSubscriptions;
    BoundedLog mDropped;
    std::atomic<bool> mListening = true;
    Alarm mAlarm;
    std::unique_ptr<void, int (*)(void*)> mSession{nullptr, snmp_sess_close};
    std::jthread mThread;
};

} // namespace quarn::traps
