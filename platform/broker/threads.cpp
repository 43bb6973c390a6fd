#include "broker/threads.h"

#include "broker/attachment.h"

#include <algorithm>
#include <thread>

namespace quarn::broker {

using namespace std::chrono_literals;

thread_local Threads::Thread* Threads::tSelf = nullptr;

std::optional<pthread_t> Threads::start(void* (*function)(void*), void* argument, bool detached)
{
    const std::lock_guard lock(mMutex);
    Thread& thread = mThreads.emplace_back(Thread{shared_from_this(), function, argument});
    if (pthread_create(&thread.id, nullptr, run, &thread) != 0) {
        mThreads.pop_back();
        return std::nullopt;
    }
    if (detached)
        pthread_detach(thread.id);
    return thread.id;
}

void* Threads::run(void* thread)
{
    // A destructor, because exitThread and cancelThread unwind rather than return.
    struct Departure {
        std::shared_ptr<Threads> threads;
        ~Departure()
        {
            endAttachment();
            threads->forget(*tSelf);
            tSelf = nullptr;
        }
    };
    tSelf = static_cast<Thread*>(thread);
    const Departure departure{tSelf->owner};
    return tSelf->function(tSelf->argument);
}

void Threads::forget(const Thread& thread)
{
    const std::lock_guard lock(mMutex);
    mThreads.remove_if([&](const Thread& other) { return &other == &thread; });
    mChanged.notify_all();
}

int Threads::join(pthread_t thread, void** result)
{
    const auto noteJoining = [&](std::optional<pthread_t> target) {
        const std::lock_guard lock(mMutex);
        if (tSelf)
            tSelf->joining = target;
        mChanged.notify_all();
    };
    noteJoining(thread);
    const int error = pthread_join(thread, result);
    noteJoining(std::nullopt);
    return error;
}

Threads::Duration Threads::sleep(Duration time)
{
    std::unique_lock lock(mMutex);
    // A request's thread is the one that would have to call advance(), so it does not wait for it.
    if (mHurries > 0 || (mVirtualTime && !tSelf)) {
        const Duration left = mHurries > 0 ? time : Duration{0};
        lock.unlock();
        // Leaves the processor to whoever is being waited for.
        std::this_thread::sleep_for(1ms);
        return left;
    }

    const Duration wakeAt = mNow + time;
    if (tSelf)
        tSelf->wakeAt = wakeAt;
    mChanged.notify_all();
    Duration left{0};
    if (mVirtualTime) {
        mChanged.wait(lock, [&] { return mHurries > 0 || mNow >= wakeAt; });
        left = wakeAt - std::min(mNow, wakeAt);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + time;
        mChanged.wait_until(lock, deadline, [&] { return mHurries > 0; });
        left = std::max(Duration{0},
                        std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now()));
    }
    mChanged.wait(lock, [&] { return !mGivenUp; });
    if (tSelf)
        tSelf->wakeAt.reset();
    return left;
}

bool Threads::isAsleep(const Thread& thread) const
{
    if (thread.wakeAt)
        return *thread.wakeAt > mNow;
    return thread.joining && std::ranges::any_of(mThreads, [&](const Thread& other) {
               return pthread_equal(other.id, *thread.joining) && !other.joining && isAsleep(other);
           });
}

bool Threads::settle(std::unique_lock<std::mutex>& lock, Duration patience)
{
    return mChanged.wait_for(lock, patience, [&] {
        return std::ranges::all_of(mThreads, [&](const Thread& thread) { return isAsleep(thread); });
    });
}

bool Threads::settle(Duration patience)
{
    std::unique_lock lock(mMutex);
    return settle(lock, patience);
}

void Threads::advance(Duration time)
{
    std::unique_lock lock(mMutex);
    const Duration end = mNow + time;
    for (;;) {
        if (!settle(lock, 30s))
            throw std::runtime_error("a provider's thread neither sleeps nor ends");
        if (mNow >= end)
            return;
        Duration next = end;
        for (const Thread& thread : mThreads)
            next = std::min(next, thread.wakeAt.value_or(end));
        mNow = next;
        mChanged.notify_all();
    }
}

size_t Threads::count() const
{
    const std::lock_guard lock(mMutex);
    return mThreads.size();
}

bool Threads::drain(Duration patience)
{
    const Hurry hurry(*this);
    std::unique_lock lock(mMutex);
    mGivenUp = !mChanged.wait_for(lock, patience, [&] { return mThreads.empty(); });
    return !mGivenUp;
}

Threads::Hurry::Hurry(Threads& threads) : mThreads(threads)
{
    const std::lock_guard lock(mThreads.mMutex);
    ++mThreads.mHurries;
    mThreads.mChanged.notify_all();
}

Threads::Hurry::~Hurry()
{
    const std::lock_guard lock(mThreads.mMutex);
    --mThreads.mHurries;
}

} // namespace quarn::broker
