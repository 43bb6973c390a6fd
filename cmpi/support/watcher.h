// Polling for lifecycle indications: the subscriptions, the thread, and the delivery.
#pragma once

#include "support/cim.h"

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quarn {

enum IndicationType { IND_ILLEGAL = -1, IND_INST_CREATE, IND_INST_DELETE, IND_INST_MODIFY, IND_INST_TOTAL };

IndicationType indicationTypeOf(const char* className);

using Activations = std::array<unsigned, IND_INST_TOTAL>;

/// One poll. The broker's objects that are made during it die with it.
struct Poll : Call {
    std::string namespaceName;
    Activations activations; ///< All 0 while indications are disabled.

    bool reports(IndicationType type) const { return activations[static_cast<size_t>(type)] != 0; }
    /// `previous` is for a modification.
    void send(IndicationType type, const CMPIInstance* source, const CMPIInstance* previous = nullptr) const;
};

/// A thread that is waited for when its handle dies. It is the broker's where the broker can wait for one.
class Thread {
public:
    /// Fails when there is no thread to be had. `body` must not throw.
    Thread(const CMPIBroker* broker, std::function<void()> body);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    ~Thread();

private:
    const CMPIBroker* mBroker;
    std::function<void()> mBody;
    CMPIThreadHandle mHandle = nullptr;
    std::thread mNative;
};

/// Counts subscriptions, and polls for as long as there is one. They must all be in one namespace.
///
/// Some servers free a thread's objects only when it ends, so each poll has a thread of its own, started and
/// joined by a thread that stays attached for as long as the polling lasts. Each poll prepares the next one's
/// context, since preparing makes objects on the calling thread. The polls never overlap, and what they keep
/// needs no lock. A subclass calls stop() in its destructor.
class Watcher {
public:
    /// `name` opens the messages.
    explicit Watcher(std::string name) : mName(std::move(name)) {}
    virtual ~Watcher() = default;

    /// Fails while subscriptions are active in another namespace.
    void checkNamespace(const std::string& namespaceName) const;
    void activate(const Call& call, const std::string& namespaceName, IndicationType type);
    void deactivate(IndicationType type);
    void setEnabled(bool enabled);
    Activations activations() const;

    /// Drops every subscription, and returns when the thread has ended. It can be activated again.
    void stop();

protected:
    /// Runs before the first poll. When it throws, that is logged and the polling ends.
    virtual void begin(const CMPIBroker*) {}
    /// What it throws is logged, and the polling goes on.
    virtual void poll(const Poll&) = 0;
    /// Waits for the time of the next poll.
    virtual void pause(const CMPIBroker*) = 0;
    /// Drops what the polls have kept. It must not throw.
    virtual void end() = 0;

    bool shouldPoll() const;
    /// The same poll, with the subscriptions as they are by now.
    Poll refreshed(Poll poll) const;
    /// 0 when it slept the whole time.
    int sleep(const CMPIBroker* broker, uint32_t milliseconds);

private:
    void requireNamespace(const std::string& namespaceName) const;
    bool hasSubscribers() const;
    std::optional<Poll> nextPoll(const Call& call);
    /// `call` attaches this thread, and `next` the first poll's.
    void run(Call call, const CMPIContext* next);
    const CMPIContext* pollAttached(const Poll& current);

    const std::string mName;
    mutable std::mutex mMutex; ///< Guards what follows, and is never held during a poll.
    std::condition_variable mDeactivated;
    Activations mActivations{};
    bool mEnabled = false;
    bool mRunning = false;
    std::string mNamespace;
    std::unique_ptr<Thread> mThread;
};

} // namespace quarn
