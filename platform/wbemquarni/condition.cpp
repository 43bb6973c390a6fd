#include "condition.h"

#include "support/cim_values.h"

#include <algorithm>

namespace quarn::storage {
namespace {

struct Meaning {
    std::string_view word;
    ExtentStatus extentStatus;
    HealthState healthState;
};

// The gravest first. Of the ExtentStatus values, SpareInUse is the one that clients are shown as degraded.
constexpr Meaning meanings[] = {
    {"unrecoverable", ExtentStatus::Broken, HealthState::NonRecoverableError},
    {"failed", ExtentStatus::Broken, HealthState::CriticalFailure},
    {"partial", ExtentStatus::Broken, HealthState::CriticalFailure},
    {"offline", ExtentStatus::Unknown, HealthState::Unknown},
    {"restricted", ExtentStatus::Unknown, HealthState::Unknown},
    {"degraded", ExtentStatus::SpareInUse, HealthState::Degraded},
    {"noparity", ExtentStatus::SpareInUse, HealthState::Degraded},
    {"out of date", ExtentStatus::SpareInUse, HealthState::Degraded},
    {"reconstruct", ExtentStatus::Rebuild, HealthState::Degraded},
    {"resyncing", ExtentStatus::Rebuild, HealthState::Degraded},
    {"initializing", ExtentStatus::Readying, HealthState::Ok},
    {"ironing", ExtentStatus::VerifyInProgress, HealthState::Ok},
    {"verifying", ExtentStatus::VerifyInProgress, HealthState::Ok},
};

std::vector<Condition> conditionsOf(std::string_view state, std::string_view raidStatus)
{
    std::vector<Condition> conditions;
    const auto add = [&](ExtentStatus status, HealthState health) {
        const auto value = static_cast<uint16_t>(status);
        if (std::ranges::count(conditions, value, &Condition::extentStatus) == 0)
            conditions.push_back({value, static_cast<uint16_t>(health)});
    };
    for (const Meaning& meaning : meanings)
        if (state == meaning.word || raidStatus.find(meaning.word) != raidStatus.npos)
            add(meaning.extentStatus, meaning.healthState);
    if (conditions.empty())
        add(ExtentStatus::None, HealthState::Ok);
    return conditions;
}

} // namespace

Condition conditionOf(const Node& record)
{
    return conditionsOf(record.text("state"), record.text("raid-status")).front();
}

void appendExtentStatus(VRKList values, std::string_view state, std::string_view raidStatus)
{
    // A list of uint16 holds each number in place of a pointer.
    for (const Condition& condition : conditionsOf(state, raidStatus))
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the list's elements are pointers.
        if (!VRKList_append(values, reinterpret_cast<void*>(uintptr_t{condition.extentStatus})))
            throw std::bad_alloc();
}

uint16_t parityDisksOf(std::string_view raidStatus)
{
    return raidStatus.starts_with("raid_qz") ? 2 : raidStatus.starts_with("raid4") ? 1 : 0;
}

} // namespace quarn::storage
