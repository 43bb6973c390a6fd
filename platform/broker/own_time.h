// How long the providers themselves take: the time spent inside their functions, less the time spent inside
// the broker's functions that they call. The broker's share is what a CIM server would spend in production,
// so the benchmarks set it aside.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

struct CMPIBrokerExtFT;

namespace quarn::broker {

/// One thread's tally. Only its own thread writes it.
struct ThreadClock {
    bool inProvider;
    uint64_t since; ///< When the current stretch in the provider began, in ticks.
    std::atomic<uint64_t> providerTicks;
    std::atomic<uint64_t> crossings; ///< Calls from the provider into the broker.
};

constinit extern thread_local ThreadClock tThreadClock;

/// The time-stamp counter where there is one: a read costs a fraction of the system clock's, and a provider
/// makes a million calls into the broker in one large enumeration.
inline uint64_t ticks()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

inline void addTicks(ThreadClock& clock, uint64_t now)
{
    clock.providerTicks.store(clock.providerTicks.load(std::memory_order_relaxed) + (now - clock.since),
                              std::memory_order_relaxed);
}

/// Around the body of each function in the broker's tables. Nothing happens unless a provider made the call.
class BrokerTime {
public:
    BrokerTime() : mClock(tThreadClock), mCounts(mClock.inProvider)
    {
        if (!mCounts)
            return;
        addTicks(mClock, ticks());
        mClock.crossings.store(mClock.crossings.load(std::memory_order_relaxed) + 1,
                               std::memory_order_relaxed);
        mClock.inProvider = false;
    }
    ~BrokerTime()
    {
        if (!mCounts)
            return;
        mClock.inProvider = true;
        mClock.since = ticks();
    }
    BrokerTime(const BrokerTime&) = delete;
    BrokerTime& operator=(const BrokerTime&) = delete;

private:
    ThreadClock& mClock;
    const bool mCounts;
};

/// Around a call into a provider, or the life of a thread that a provider started.
class ProviderTime {
public:
    ProviderTime();
    ~ProviderTime();
    ProviderTime(const ProviderTime&) = delete;
    ProviderTime& operator=(const ProviderTime&) = delete;

private:
    bool mLeavesClock; ///< Already on the provider's clock, or nobody has asked for the time yet.
};

struct OwnTime {
    std::chrono::nanoseconds provider{0}; ///< On every thread together, the clock's own cost taken out.
    uint64_t crossings = 0;
};

/// Since the first call of this or clockCostOfCrossing: until then nothing is counted.
OwnTime ownTime();

/// The provider's share of the clock's cost for one call into the broker, measured on first use.
double clockCostOfCrossing();

/// Lets the waits and the threads of the table count as above.
void timeThreads(CMPIBrokerExtFT& table);

/// The calls of setPropertyFilter that took effect. One server copies the list into each instance, and the
/// broker does so too; this count shows how often that was asked for.
uint64_t propertyFilterCalls();
void countPropertyFilterCall();

} // namespace quarn::broker
