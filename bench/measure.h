// Measuring a piece of work against its floor.
#pragma once

#include "harness/lab.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace quarn::bench {

struct Work {
    /// One round, on each of the threads. Throws if the answer is not the expected one.
    std::function<void(int thread)> run;
    int threads = 1;
    /// Comes before each round, and is not measured.
    std::function<void()> prepare;
    /// For work that meets a silent storage system: the floor waits as long for it.
    std::chrono::milliseconds timeout{0};
};

/// Each iteration times one round, and then a bare client's replay of that round's exchanges.
///
/// Leaves the counters "ms", "own_ms" (the providers' own time, for each thread) and "floor_ms" (medians);
/// "exchanges", "calls" (into the broker) and "filters" (setPropertyFilter calls), each the most in one
/// round; "connections" (opened in all rounds together, the warm-up included) and "peak_mb" (of the whole
/// process during the warm-up).
void measure(benchmark::State& state, test::Lab& lab, const Work& work);

/// Runs `body` with each number below `count`, all at once.
void onThreads(int count, const std::function<void(int)>& body);

} // namespace quarn::bench
