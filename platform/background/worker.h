// A thread of a companion library. It cannot be the broker's, since it outlives every provider.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace quarn::background {

/// Runs a round of work whenever one is due, on a thread that exists only while one is. When the process
/// exits, a round that is due or under way has `grace` to end. Then a request in flight is abandoned, and the
/// thread ends before the HTTP client is torn down.
class Worker {
public:
    /// A round that wants another schedules it. What it throws is dropped.
    explicit Worker(void (*round)(), std::chrono::milliseconds grace = {}) : mRound(round), mGrace(grace) {}
    /// The host's threads may still call it while the process exits.
    ~Worker() = delete;

    /// Sees to it that a round starts after this pause, or sooner.
    void schedule(std::chrono::milliseconds pause);

    /// For a round, which should then return soon.
    static bool processIsExiting();

private:
    using Clock = std::chrono::steady_clock;

    void startThread();
    void run();
    void endAtExit();

    void (*const mRound)();
    const std::chrono::milliseconds mGrace;
    std::mutex mMutex; ///< Guards what follows, and is not held during a round.
    std::condition_variable mChanged;
    std::optional<Clock::time_point> mDue;
    std::thread mThread;
    bool mRunning = false;
    bool mInRound = false;
    pid_t mProcess = 0; ///< Set once, with the first thread.
};

} // namespace quarn::background
