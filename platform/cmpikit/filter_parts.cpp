#include "cmpikit/indications.h"

#include <mutex>
#include <vector>

namespace {

struct Part {
    const CMPISelectExp* filter;
    void* owner;
    int number;
    FilterPartEnd end;
};

struct Parts {
    /// Held while parts end, so that an owner that forgets its parts is past their ends. The ends make no
    /// upcall.
    std::mutex mutex;
    std::vector<Part> noted;
};
// Never destroyed: a provider may end a filter while the process exits.
Parts& gParts = *new Parts;

} // namespace

int noteFilterPart(const CMPISelectExp* filter, void* owner, int part, FilterPartEnd end)
{
    try {
        const std::lock_guard lock(gParts.mutex);
        gParts.noted.push_back({filter, owner, part, end});
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void endFilter(const CMPISelectExp* filter) noexcept
{
    const std::lock_guard lock(gParts.mutex);
    for (const Part& part : gParts.noted)
        if (part.filter == filter) {
            // One part that cannot end leaves the others to end, and nothing may reach the server's C frames.
            try {
                part.end(part.owner, part.number);
            } catch (...) {
            }
        }
    std::erase_if(gParts.noted, [&](const Part& part) { return part.filter == filter; });
}

void forgetFilterParts(const void* owner) noexcept
{
    const std::lock_guard lock(gParts.mutex);
    std::erase_if(gParts.noted, [&](const Part& part) { return part.owner == owner; });
}
