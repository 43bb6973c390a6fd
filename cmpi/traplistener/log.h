// The CIM server's log, for threads that serve no request.
#pragma once

#include "export.h"
#include "support/error.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace quarn::traps {

constexpr const char* logId = "SNMP Subsystem";

/// Once this has returned, the previous broker is no longer used. Without a broker nothing is logged.
void logThrough(const CMPIBroker* broker);

void logProblem(const std::string& text);

/// Runs work whose failure is only logged, after `opening`. `broker` is the caller's, if there is a caller.
template <class Work>
void loggingFailure(const CMPIBroker* broker, const char* opening, Work work)
{
    StorageStatus status;
    guarded(status.get(), work);
    if (status.failed())
        guarded(nullptr, [&] {
            const std::string line = opening + std::string(status.text());
            broker ? logError(broker, logId, line) : logProblem(line);
        });
}

/// For what anyone on the network can cause: at most one line a minute.
class BoundedLog {
public:
    void add(const std::string& text, const char* id = logId);

private:
    std::mutex mMutex;
    std::optional<std::chrono::steady_clock::time_point> mLastLine;
    uint64_t mSuppressed = 0;
};

} // namespace quarn::traps

/// Sends net-snmp's errors to the CIM server's log rather than to stderr. 0, or -1 when that failed.
QUARN_EXPORT int SNMPTrapsInitCallbacks();
QUARN_EXPORT void SNMPTrapsCloseCallbacks();
