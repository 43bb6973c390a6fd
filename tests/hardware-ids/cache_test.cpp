// The hardware-ID cache across processes.
#include "hardware_id_test.h"
#include "wbemquarni/hardware_id_cache.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace quarn::test {
namespace {

using HardwareIdCache = HardwareIdTest;

/// Runs `work` in a process that is killed the moment it succeeds. Call it before the test's first request,
/// so that the two share no connection.
template <class Work>
pid_t inDoomedProcess(Work work)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    try {
        work();
        raise(SIGKILL);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    _exit(1);
}

bool wasKilled(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(HardwareIdCache, AnAcknowledgedIdSurvivesAKill)
{
    ASSERT_TRUE(wasKilled(inDoomedProcess([&] { create(iscsi, "iqn.a'; --", "solaris"); })));
    EXPECT_THAT(associatorNames(id("iqn.a'; --"), "QUARN_HardwareIDClientSettingData"),
                ElementsAre(setting("solaris")));
}

TEST_F(HardwareIdCache, TwoProcessesChangingItAtOnceLoseNothing)
{
    constexpr int rounds = 10;
    Texts kept;
    std::vector<pid_t> children;
    for (const std::string owner : {"iqn.a", "iqn.b"}) {
        for (int i = 0; i < rounds; ++i)
            kept.push_back(owner + std::to_string(i));
        children.push_back(inDoomedProcess([&] {
            for (int i = 0; i < rounds; ++i) {
                const std::string name = owner + std::to_string(i);
                create(iscsi, name);
                must(collect(name, {create(iscsi, name + "-grouped")}));
                must(invoke("DeleteStorageHardwareID", {{"HardwareID", create(iscsi, name + "-deleted")}}));
            }
        }));
    }
    for (const pid_t child : children)
        EXPECT_TRUE(wasKilled(child));
    EXPECT_THAT(cached(), UnorderedElementsAreArray(kept));
}

TEST_F(HardwareIdCache, SavingAnOldCopyWritesOnlyItsOwnRemovals)
{
    create(iscsi, "iqn.removed");
    const Path deleted = create(iscsi, "iqn.deleted");
    QUARNStatus status{1, nullptr};
    HWIDCACHE copy = HardwareIDCache_load(&status);

    create(iscsi, "iqn.new");
    must(invoke("DeleteStorageHardwareID", {{"HardwareID", deleted}}));
    HardwareIDCache_remove(&status, "alpha", "iqn.removed", /*required=*/1, copy);
    HardwareIDCache_save(&status, copy);
    HardwareIDCache_release(copy);

    EXPECT_FALSE(checkStatus(&status));
    EXPECT_THAT(cached(), ElementsAre("iqn.new"));
}

TEST_F(HardwareIdCache, AnIdThatAGroupHoldsLeavesItOnceNoOneIsAddingIt)
{
    create(iscsi, "iqn.a", "linux");
    Json members = group("web-hosts")["initiators"];
    const Json before = members;
    members.push_back("iqn.a");
    // As a process leaves it that dies between adding it to the group and taking it out of the cache.
    lab.update("alpha", "igroups", {{"initiator-group-name", "web-hosts"}}, {{"initiators", members}});

    // One that is still being added may be taken out of the group again.
    QUARNStatus status{1, nullptr};
    const char* const names[] = {"iqn.a"};
    HWIDHOLD hold = HardwareIDCache_hold(&status, "alpha", names, 1);
    ASSERT_FALSE(checkStatus(&status)) << status.mErrString;
    const Path listed = id("iqn.a");
    EXPECT_THAT(cached(), ElementsAre("iqn.a"));
    HardwareIDCache_releaseHold(hold);

    EXPECT_EQ(id("iqn.a"), listed);
    EXPECT_THAT(cached(), IsEmpty());
    // Out of the group, it is gone, as after an adding that ended.
    lab.update("alpha", "igroups", {{"initiator-group-name", "web-hosts"}}, {{"initiators", before}});
    EXPECT_THAT(cim.get(listed), FailsWith(CMPI_RC_ERR_NOT_FOUND));
}

} // namespace
} // namespace quarn::test
