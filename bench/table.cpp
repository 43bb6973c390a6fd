#include "table.h"

#include <fmt/format.h>

#include <ostream>

namespace quarn::bench {
namespace {

constexpr auto row =
    "| {:56} | {:>8} | {:>9} | {:>10} | {:>7} | {:>7} | {:>9} | {:>9} | {:>7} | {:>11} | {:>7} |\n";

} // namespace

bool Table::ReportContext(const Context& context)
{
    PrintBasicContext(&GetErrorStream(), context);
    GetOutputStream() << fmt::format(row, "Work", "ms", "Ours (ms)", "Floor (ms)", "x floor", "x above",
                                     "Exchanges", "Calls", "Filters", "Connections", "Peak MB")
                      << fmt::format(row, "---",
                                     "--:", "--:", "--:", "--:", "--:", "--:", "--:", "--:", "--:", "--:");
    return true;
}

void Table::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const auto counter = [&](const char* name) { return run.counters.at(name).value; };
        const auto whole = [&](const char* name) { return fmt::format("{:.0f}", counter(name)); };
        const auto tenths = [&](const char* name) { return fmt::format("{:.1f}", counter(name)); };
        const auto timesOf = [&](double other) { return fmt::format("{:.2f}", counter("own_ms") / other); };
        const bool hasFloor = counter("exchanges") > 0;
        const benchmark::BenchmarkName& name = run.run_name;
        GetOutputStream() << fmt::format(row, name.function_name + ' ' + name.args, tenths("ms"),
                                         tenths("own_ms"), hasFloor ? tenths("floor_ms") : "",
                                         hasFloor ? timesOf(counter("floor_ms")) : "",
                                         name.function_name == mWorkAbove ? timesOf(mTimeAbove) : "",
                                         whole("exchanges"), whole("calls"), whole("filters"),
                                         whole("connections"), whole("peak_mb"))
                          << std::flush;
        mWorkAbove = name.function_name;
        mTimeAbove = counter("own_ms");
    }
}

} // namespace quarn::bench
