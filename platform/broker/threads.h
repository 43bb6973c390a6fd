// The threads that providers start through the broker, and the clock on which they sleep.
#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

namespace quarn::broker {

class Threads : public std::enable_shared_from_this<Threads> {
public:
    using Duration = std::chrono::milliseconds;

    explicit Threads(bool virtualTime) : mVirtualTime(virtualTime) {}

    std::optional<pthread_t> start(void* (*function)(void*), void* argument, bool detached);
    int join(pthread_t thread, void** result);
    /// What was left of it when a Hurry ended it; zero when it ran to its end.
    Duration sleep(Duration time);

    bool settle(Duration patience);
    void advance(Duration time);
    size_t count() const;

    /// While one of these lives, every sleep ends at once, so that a cleanup can wait for its thread.
    class Hurry {
    public:
        explicit Hurry(Threads& threads);
        Hurry(const Hurry&) = delete;
        Hurry& operator=(const Hurry&) = delete;
        ~Hurry();

    private:
        Threads& mThreads;
    };

    /// Waits for the last threads to leave. Any that don't will never wake from a sleep again.
    bool drain(Duration patience);

private:
    struct Thread {
        std::shared_ptr<Threads> owner; ///< A thread that was given up outlives the broker.
        void* (*function)(void*);
        void* argument;
        pthread_t id{};
        std::optional<Duration> wakeAt;
        std::optional<pthread_t> joining;
    };

    static void* run(void* thread);
    void forget(const Thread& thread);
    bool isAsleep(const Thread& thread) const;
    bool settle(std::unique_lock<std::mutex>& lock, Duration patience);

    static thread_local Thread* tSelf;

    const bool mVirtualTime;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::list<Thread> mThreads;
    Duration mNow{0};
    int mHurries = 0;
    bool mGivenUp = false;
};

} // namespace quarn::broker
