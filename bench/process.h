// What this process holds. The simulator is another process, and does not count.
#pragma once

#include <cstddef>

namespace quarn::bench {

size_t residentBytes();
size_t peakResidentBytes();
/// Returns free memory to the system, and lets the peak start again from what is left.
void resetPeak();
/// Allocated and not yet freed.
size_t heapBytes();
size_t threadCount();
size_t descriptorCount();

inline double megabytes(size_t bytes)
{
    return static_cast<double>(bytes) / 1e6;
}

} // namespace quarn::bench
