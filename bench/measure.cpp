/*
 * Times rounds of work and, after each, the replay of the same exchanges by bare clients.
 * `measure` drives a `Rounds` object, whose `timeWork` has to come directly before `timeFloor`:
 * the first clears the lab's record of requests, and the second replays what has gathered there
 * since. Maxima and sums are kept in `Rounds`, while the times of each round are collected for the
 * medians.
 */
#include "measure.h"

#include "broker/own_time.h"
#include "floor.h"
#include "process.h"

#include <algorithm>
#include <future>

namespace quarn::bench {
namespace {

double millisecondsOf(int threads, const std::function<void(int)>& body)
{
    const auto start = std::chrono::steady_clock::now();
    onThreads(threads, body);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes the upper of the two middle values when their number is even: 1, 2, 3, 4 gives 3. There
// has to be at least one value.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

class Rounds {
public:
    // One client for each thread, kept for all rounds, so that the warm-up opens the connections
    // that later replays reuse.
    Rounds(test::Lab& lab, const Work& work) : mLab(lab), mWork(work)
    {
        for (int i = 0; i < work.threads; ++i)
            mClients.emplace_back(lab, work.timeout);
    }

    double timeWork()
    {
        // Runs before the record is cleared, so that its requests are not replayed in the floor.
        if (mWork.prepare)
            mWork.prepare();
        mLab.clearRequests();
        const broker::OwnTime before = broker::ownTime();
        const uint64_t filtersBefore = broker::propertyFilterCalls();
        const double time = millisecondsOf(mWork.threads, mWork.run);
        const broker::OwnTime after = broker::ownTime();
        ownTime = std::chrono::duration<double, std::milli>(after.provider - before.provider).count() /
                  mWork.threads;
        crossings = std::max(crossings, after.crossings - before.crossings);
        filters = std::max(filters, broker::propertyFilterCalls() - filtersBefore);
        connections += mLab.connections();
        return time;
    }

    /// Of the round before.
    double timeFloor()
    {
        const std::vector<Exchange> all = recordedExchanges(mLab);
        exchanges = std::max(exchanges, all.size());
        return millisecondsOf(mWork.threads, [&](int thread) {
            const auto index = static_cast<size_t>(thread);
            // Ten exchanges among four clients are cut at 0, 2, 5, 7 and 10. Multiplying before
            // dividing leaves none out.
            const auto boundary = [&](size_t share) {
                return all.data() + all.size() * share / mClients.size();
            };
            mClients[index].replay({boundary(index), boundary(index + 1)});
        });
    }

    size_t exchanges = 0;
    int connections = 0;
    double ownTime = 0; ///< Of the last round, for each thread.
    uint64_t crossings = 0;
    uint64_t filters = 0;

private:
    test::Lab& mLab;
    const Work& mWork;
    std::vector<BareClient> mClients;
};

} // namespace

// Number 0 runs on the calling thread, so a count of 1 starts no other. `get` rethrows what a
// thread has thrown.
void onThreads(int count, const std::function<void(int)>& body)
{
    std::vector<std::future<void>> others;
    for (int i = 1; i < count; ++i)
        others.push_back(std::async(std::launch::async, body, i));
    body(0);
    for (std::future<void>& other : others)
        other.get();
}

void measure(benchmark::State& state, test::Lab& lab, const Work& work)
{
    Rounds rounds(lab, work);
    resetPeak();
    rounds.timeWork();
    // Read before the first replay, so that the bare clients' replies do not raise the peak.
    state.counters["peak_mb"] = megabytes(peakResidentBytes());
    rounds.timeFloor();

    std::vector<double> times, ownTimes, floors;
    while (state.KeepRunning()) {
        times.push_back(rounds.timeWork());
        ownTimes.push_back(rounds.ownTime);
        floors.push_back(rounds.timeFloor());
        // The library expects seconds.
        state.SetIterationTime(times.back() / 1000);
    }
    state.counters["ms"] = median(times);
    state.counters["own_ms"] = median(ownTimes);
    state.counters["floor_ms"] = median(floors);
    state.counters["calls"] = static_cast<double>(rounds.crossings);
    state.counters["filters"] = static_cast<double>(rounds.filters);
    state.counters["exchanges"] = static_cast<double>(rounds.exchanges);
    state.counters["connections"] = rounds.connections;
}

} // namespace quarn::bench
