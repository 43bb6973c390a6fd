/*
 * Writes to the CIM server's log through the broker that logThrough set last, and thins out
 * repeated lines. Errors from net-snmp come in through VRK_NetsnmpLogHandler and pass gLibraryLog,
 * while logProblem writes without a limit. Both paths end in logIfPossible, which drops the text
 * when no broker is set.
 */
#include "log.h"

#include "netsnmp.h"

#include <utility>

namespace quarn::traps {
namespace {

std::mutex gBrokerMutex;
const CMPIBroker* gBroker;

netsnmp_log_handler* gHandler;
BoundedLog gLibraryLog;

bool logIfPossible(const std::string& text, const char* id)
{
    // Held during the write too, so logThrough cannot replace a broker in mid-use.
    const std::lock_guard lock(gBrokerMutex);
    if (gBroker)
        logError(gBroker, id, text);
    return gBroker != nullptr;
}

int VRK_NetsnmpLogHandler(netsnmp_log_handler*, int priority, const char* text)
{
    guarded(nullptr, [&] {
        if (priority < LOG_EMERG || priority > LOG_DEBUG)
            gLibraryLog.add(text, "SNMP SubsystemUNHANDLED LOG TYPE:");
        else if (priority <= LOG_ERR)
            gLibraryLog.add(text);
    });
    return 0;
}

} // namespace

void logThrough(const CMPIBroker* broker)
{
    const std::lock_guard lock(gBrokerMutex);
    gBroker = broker;
}

void logProblem(const std::string& text)
{
    logIfPossible(text, logId);
}

void BoundedLog::add(const std::string& text, const char* id)
{
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(mMutex);
    if (mLastLine && now - *mLastLine < std::chrono::minutes(1)) {
        ++mSuppressed;
        return;
    }
    const std::string others = " (and " + std::to_string(mSuppressed) + " more since the last such line)";
    // Without a broker nothing was written, so time and count stay and the next line may try at
    // once. Example: a line at 0 s is written, those at 10 s and 20 s are counted, and one at 70 s
    // ends in "(and 2 more since the last such line)".
    if (logIfPossible(mSuppressed ? text + others : text, id)) {
        mLastLine = now;
        mSuppressed = 0;
    }
}

} // namespace quarn::traps

using namespace quarn::traps;

// A handler hears every priority up to its own, so one is enough. Those of the CIM server are left alone.
int SNMPTrapsInitCallbacks()
{
    if (gHandler)
        return 0;
    gHandler = netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_DEBUG);
    if (!gHandler)
        return -1;
    gHandler->handler = VRK_NetsnmpLogHandler;
    return 0;
}

void SNMPTrapsCloseCallbacks()
{
    if (gHandler)
        netsnmp_remove_loghandler(std::exchange(gHandler, nullptr));
}
