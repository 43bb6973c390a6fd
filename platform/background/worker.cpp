#include "background/worker.h"

#include "wbemquarni/background.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace quarn::background {
namespace {

std::atomic<bool> gExiting;

/// The signals belong to the CIM server, and a new thread inherits the mask of its maker.
class SignalsBlocked {
public:
    SignalsBlocked()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &mBefore);
    }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &mBefore, nullptr); }

private:
    sigset_t mBefore;
};

} // namespace

bool Worker::processIsExiting()
{
    return gExiting;
}

void Worker::schedule(std::chrono::milliseconds pause)
{
    const std::lock_guard lock(mMutex);
    if (gExiting)
        return;
    const Clock::time_point due = Clock::now() + pause;
    mDue = std::min(due, mDue.value_or(due));
    mChanged.notify_all();
    if (!mRunning)
        startThread();
}

void Worker::startThread()
{
    if (mProcess == 0) {
        // Exit handlers run in reverse order, so the TLS library has to register its own first.
        char reason[1];
        startQUARNI(reason, 0);
        if (on_exit([](int, void* self) { static_cast<Worker*>(self)->endAtExit(); }, this) != 0)
            throw std::bad_alloc();
        mProcess = getpid();
    }
    if (mThread.joinable())
        mThread.join();
    const SignalsBlocked blocked;
    mThread = std::thread(&Worker::run, this);
    mRunning = true;
}

void Worker::run()
{
    abandonRequestsWhen([]() -> int { return gExiting; });
    std::unique_lock lock(mMutex);
    while (mDue && !gExiting) {
        if (const Clock::time_point due = *mDue; Clock::now() < due) {
            mChanged.wait_until(lock, due);
            continue;
        }
        mDue.reset();
        mInRound = true;
        lock.unlock();
        try {
            mRound();
        } catch (const std::exception&) {
            // Nobody is there to tell. A request that needs the same thing meets the same failure.
        }
        lock.lock();
        mInRound = false;
        mChanged.notify_all();
    }
    mRunning = false;
}

void Worker::endAtExit()
{
    if (getpid() != mProcess) // A forked child has the handler, but not the thread.
        return;
    std::unique_lock lock(mMutex);
    const Clock::time_point now = Clock::now();
    mChanged.wait_until(lock, now + mGrace, [&] { return !mInRound && !(mDue && *mDue <= now); });
    gExiting = true;
    mChanged.notify_all();
    lock.unlock();
    if (mThread.joinable())
        mThread.join();
}

} // namespace quarn::background
