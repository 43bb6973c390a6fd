/*
 * Adds up the time that threads spend in provider code, less what the measuring itself costs. A
 * ProviderTime scope runs the thread's clock, and the functions wrapped by timeThreads hold a
 * BrokerTime while they wait. A clock is registered on first use and folded into the retired
 * totals when its thread ends; ownTime sums both under one mutex, subtracts the cost of the
 * crossings and converts ticks to nanoseconds. No ProviderTime starts a clock until ownTime or
 * clockCostOfCrossing has been called.
 */
#include "broker/own_time.h"

#include "cmpi/tables.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include <pthread.h>
#include <vector>

namespace quarn::broker {

constinit thread_local ThreadClock tThreadClock{};

namespace {

struct Clocks {
    std::mutex mutex;
    std::vector<ThreadClock*> running;
    uint64_t retiredTicks = 0; ///< Of threads that have ended.
    uint64_t retiredCrossings = 0;
};

Clocks& clocks()
{
    static Clocks* const all = new Clocks; // Threads may end after static destruction.
    return *all;
}

/// Takes the thread's clock out of the sum when the thread ends. A key's destructor rather than a
/// thread_local one, which LeakSanitizer's tracer trips over.
void retire(void* given)
{
    auto* clock = static_cast<ThreadClock*>(given);
    Clocks& all = clocks();
    // Adding the counts and dropping the clock under one lock lets ownTime see the thread once,
    // neither missed nor doubled.
    const std::lock_guard lock(all.mutex);
    all.retiredTicks += clock->providerTicks.load(std::memory_order_relaxed);
    all.retiredCrossings += clock->crossings.load(std::memory_order_relaxed);
    std::erase(all.running, clock);
}

void registerThread()
{
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        pthread_key_create(&created, retire);
        return created;
    }();
    constinit thread_local bool registered = false;
    if (std::exchange(registered, true))
        return;
    {
        const std::lock_guard lock(clocks().mutex);
        clocks().running.push_back(&tThreadClock);
    }
    // A key's destructor runs only for a non-null value, so this is what makes retire run for the
    // thread.
    pthread_setspecific(key, &tThreadClock);
}

/// The ratio of ticks to the steady clock, over the life of the process so far.
struct Origin {
    uint64_t ticks = broker::ticks();
    std::chrono::steady_clock::time_point time = std::chrono::steady_clock::now();
};
const Origin gOrigin;

double nanosecondsPerTick()
{
    const uint64_t elapsedTicks = ticks() - gOrigin.ticks;
    const auto elapsed = std::chrono::steady_clock::now() - gOrigin.time;
    return elapsedTicks
               ? std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(elapsedTicks)
               : 1;
}

/// In ticks. The least of a few tries, each of empty calls from the provider's side.
double measureCrossing()
{
    constexpr uint64_t calls = 100'000;
    double least = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const uint64_t before = tThreadClock.providerTicks.load(std::memory_order_relaxed);
        {
            // One provider scope spans all the calls, so what its clock gains is the cost of the
            // crossings: 2,500,000 ticks would be 25 each. It closes before the clock is read
            // again, so that the last stretch counts.
            const ProviderTime provider;
            for (uint64_t i = 0; i < calls; ++i) {
                const BrokerTime broker;
                std::atomic_signal_fence(std::memory_order_seq_cst);
            }
        }
        const double each =
            static_cast<double>(tThreadClock.providerTicks.load(std::memory_order_relaxed) - before) / calls;
        least = attempt == 0 ? each : std::min(least, each);
    }
    return least;
}

std::atomic<uint64_t> gPropertyFilterCalls = 0;
std::atomic<bool> gCounting = false; ///< From the first question on.

// Waiting, and starting a thread, belong to the broker. What the thread then runs belongs to the provider.
struct Started {
    void* (*function)(void*);
    void* argument;
};

decltype(CMPIBrokerExtFT::newThread) gNewThread;
decltype(CMPIBrokerExtFT::joinThread) gJoinThread;
decltype(CMPIBrokerExtFT::threadSleep) gThreadSleep;
decltype(CMPIBrokerExtFT::lockMutex) gLockMutex;
decltype(CMPIBrokerExtFT::condWait) gCondWait;
decltype(CMPIBrokerExtFT::timedCondWait) gTimedCondWait;

void* runStarted(void* given)
{
    // Copied and freed first, so that nothing is left to free however the function ends.
    const Started started = *static_cast<Started*>(given);
    delete static_cast<Started*>(given);
    const ProviderTime provider;
    return started.function(started.argument);
}

template <auto& original, class Result, class... Arguments>
Result onBrokerTime(Arguments... arguments)
{
    const BrokerTime broker;
    return original(arguments...);
}

template <auto& original, class Result, class... Arguments>
auto timed(Result (*)(Arguments...))
{
    return &onBrokerTime<original, Result, Arguments...>;
}

template <auto& original>
void wrap(std::remove_reference_t<decltype(original)>& slot)
{
    // Saved before the slot changes, as the wrapper calls through it. An empty slot stays empty.
    original = slot;
    if (slot)
        slot = timed<original>(slot);
}

CMPIThreadHandle startThread(void* (*function)(void*), void* argument, int detached)
{
    auto* started = new Started{function, argument};
    CMPIThreadHandle thread =
        onBrokerTime<gNewThread, CMPIThreadHandle>(&runStarted, static_cast<void*>(started), detached);
    // The new thread frees the record; if none was started, it must be freed here.
    if (!thread)
        delete started;
    return thread;
}

} // namespace

// The decision is kept for the destructor: an inner scope must not stop the clock of an outer one,
// nor may a scope opened before counting began stop a clock it never started.
ProviderTime::ProviderTime()
    : mLeavesClock(tThreadClock.inProvider || !gCounting.load(std::memory_order_relaxed))
{
    if (mLeavesClock)
        return;
    registerThread();
    tThreadClock.inProvider = true;
    tThreadClock.since = ticks();
}

ProviderTime::~ProviderTime()
{
    if (mLeavesClock)
        return;
    addTicks(tThreadClock, ticks());
    tThreadClock.inProvider = false;
}

double clockCostOfCrossing()
{
    gCounting = true;
    static const double cost = measureCrossing();
    return cost;
}

OwnTime ownTime()
{
    gCounting = true;
    // Must come before the lock: the first measurement may register this thread, which takes the
    // same mutex.
    const double cost = clockCostOfCrossing();
    Clocks& all = clocks();
    const std::lock_guard lock(all.mutex);
    uint64_t providerTicks = all.retiredTicks;
    uint64_t crossings = all.retiredCrossings;
    for (const ThreadClock* clock : all.running) {
        providerTicks += clock->providerTicks.load(std::memory_order_relaxed);
        crossings += clock->crossings.load(std::memory_order_relaxed);
    }
    // With 10,000 ticks, 100 crossings and a cost of 25, 7,500 remain. The cost is an estimate and
    // may exceed the ticks, hence the floor of zero below.
    const double net = static_cast<double>(providerTicks) - cost * static_cast<double>(crossings);
    return {std::chrono::nanoseconds(static_cast<int64_t>(std::max(net, 0.0) * nanosecondsPerTick())),
            crossings};
}

uint64_t propertyFilterCalls()
{
    return gPropertyFilterCalls.load(std::memory_order_relaxed);
}

void countPropertyFilterCall()
{
    gPropertyFilterCalls.fetch_add(1, std::memory_order_relaxed);
}

void timeThreads(CMPIBrokerExtFT& table)
{
    // To be done once for a table: a second pass would save the wrappers as the originals, and
    // they would call themselves.
    gNewThread = table.newThread;
    table.newThread = startThread;
    wrap<gJoinThread>(table.joinThread);
    wrap<gThreadSleep>(table.threadSleep);
    wrap<gLockMutex>(table.lockMutex);
    wrap<gCondWait>(table.condWait);
    wrap<gTimedCondWait>(table.timedCondWait);
}

} // namespace quarn::broker
