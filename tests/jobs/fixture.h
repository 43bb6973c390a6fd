/*
 * Sets up job tests in which reading a job is what moves it on. The settings are replaced before
 * the test body runs, so that background polling doesn't disturb the percentages, and the two
 * libraries are then asked directly for jobs and LUNs.
 */
#pragma once

#include "filters/block.h"
#include "harness/jobs.h"
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {

// The operations in progress on alpha.
constexpr const char* splitOfClone = "/vol/db/data-clone";
constexpr const char* cloneOfLogs = "7:/vol/db/logs-copy:a1b00000-5c1e-4d02-9b37-000000000002";

constexpr const char* splitStatus = "lun-clone-split-status-list-info";
constexpr const char* cloneStatus = "clone-list-status";
constexpr const char* deleteSnapshot = "lun-delete-backing-snapshot";

/// The service's thread rests, so that a job moves only when the test reads it.
struct JobTest : ModelTest {
    JobTest() { configure({}); }

    void configure(LabSettings settings)
    {
        // Overwrites any `extra` that the caller passed; the other settings are kept.
        settings.extra = "[jobs]\npoll = 86400";
        lab.configure(settings);
    }

    /// Such as "4 at 25%".
    std::string progress(const Path& job)
    {
        // One read supplies both values. Two reads could show different steps, since each may
        // advance the job.
        const Instance read = must(jobs.get(job));
        return text(read, "JobState") + " at " + text(read, "PercentComplete") + "%";
    }

    bool hasBackingSnapshot() { return !lab.read("alpha", "snapshots", {{"name", "clone-base"}}).empty(); }

    Instance lun(const char* path, const char* system = "alpha")
    {
        // Throws when no LUN has this path, so a call also serves as a check that it exists.
        return must(volumes.associators(system, STORAGEVOLUME_FILTER_PATH, path)).at(0);
    }

    const ImplementationLibrary jobs = library("libconcretejobcore.so");
    const ImplementationLibrary volumes = library("libstoragevolumecore.so");
};

} // namespace quarn::test
