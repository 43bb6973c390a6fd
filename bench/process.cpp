/*
 * Reads this process's memory, threads and descriptors from /proc and from the allocator.
 */
#include "process.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quarn::bench {
namespace {

// The label includes the colon. `stoul` skips the blanks after it and stops at the unit, so
// "VmRSS:  2048 kB" gives 2048, which the callers for memory turn into bytes.
size_t statusField(const std::string& label)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(label))
            return std::stoul(line.substr(label.size()));
    throw std::runtime_error("/proc/self/status lacks " + label);
}

} // namespace

size_t residentBytes()
{
    return statusField("VmRSS:") * 1024;
}

size_t peakResidentBytes()
{
    return statusField("VmHWM:") * 1024;
}

void resetPeak()
{
    // Trimmed first, since the new peak starts from what is resident at the reset.
    malloc_trim(0);
    if (!(std::ofstream("/proc/self/clear_refs") << '5' << std::flush))
        throw std::runtime_error("Cannot reset the peak of resident memory");
}

size_t heapBytes()
{
    // Blocks in the arenas, plus those that were mapped on their own.
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

size_t threadCount()
{
    return statusField("Threads:");
}

size_t descriptorCount()
{
    const std::filesystem::directory_iterator descriptors("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(descriptors), end(descriptors))) -
           1; // Not the iterator's.
}

} // namespace quarn::bench
