#pragma once

#include <benchmark/benchmark.h>

namespace quarn::bench {

/// Prints the counters of `measure` as the table of docs/performance.md. The ratios are of the providers' own
/// time. A row that differs from the one above only in its argument is also compared with that one.
class Table : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    std::string mWorkAbove;
    double mTimeAbove = 0;
};

} // namespace quarn::bench
