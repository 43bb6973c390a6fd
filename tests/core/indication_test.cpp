// The indication machine, seen through the classes that it polls.
#include "harness/eventually.h"
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <thread>

namespace quarn::test {
namespace {

constexpr const char* controllers = "QUARN_ProtocolController";

// Counts the threads of this process: /proc/self/task has one directory for each of them, and the
// default-constructed iterator marks the end. This sees native threads as well, which the broker's
// own count need not include.
size_t threadCount()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

struct Indications : ModelTest {
    void addGroup(const char* name)
    {
        lab.insert("alpha", "igroups", {{"initiator-group-name", name}, {"initiator-group-type", "fcp"}});
    }

    void removeGroup(const char* name) { lab.erase("alpha", "igroups", {{"initiator-group-name", name}}); }

    /// The next poll's indications, each as its class and its source's ElementName.
    Texts events()
    {
        Texts result;
        // Keeps the order in which the poll delivered the indications, so tests that use
        // ElementsAre also check that order.
        for (const Instance& indication : poll())
            result.push_back(indication.path.className + " " +
                             text(indication["SourceInstance"].instance(), "ElementName"));
        return result;
    }
};

TEST_F(Indications, EachChangeIsReportedOnce)
{
    watch(controllers);
    // Subscribing has already recorded the present groups as the starting point, so a poll without
    // a change yields nothing.
    EXPECT_THAT(events(), IsEmpty());
    addGroup("new-hosts");
    removeGroup("standby-hosts");
    EXPECT_THAT(events(), ElementsAre("CIM_InstCreation new-hosts", "CIM_InstDeletion standby-hosts"));
    // The poll before has replaced the recorded state with the new one; without that, the same two
    // changes would be reported again.
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Indications, AModificationCarriesBothStates)
{
    watch("QUARN_Node");
    lab.update("alpha", "system-info", Json::object(), {{"status", "degraded"}});
    const std::vector<Instance> indications = poll();
    ASSERT_THAT(indications, SizeIs(1));
    const Instance& indication = indications[0];
    EXPECT_EQ(indication.path.className, "CIM_InstModification");
    // The previous instance must be the one recorded before the update and not a fresh read, or
    // both would show the degraded state.
    EXPECT_EQ(text(indication["PreviousInstance"].instance(), "OperationalStatus"), "{2}");
    EXPECT_EQ(text(indication["SourceInstance"].instance(), "OperationalStatus"), "{3}");
    EXPECT_THAT(text(indication, "SourceInstanceModelPath"), HasSubstr("QUARN_Node"));
    EXPECT_FALSE(indication["IndicationTime"].isNull());
}

TEST_F(Indications, AnOutageReportsNothingAndLosesNothing)
{
    // Beta fails from before the subscription, so there is no recorded state for it. Its first
    // answer after healing becomes that state and is not compared with an empty one, which would
    // report each of its groups as created.
    lab.fail({.system = "beta", .how = HttpError{}});
    watch(controllers);
    lab.heal();
    EXPECT_THAT(events(), IsEmpty()) << "the first answer of a system is no news";

    // Alpha does have a recorded state by now. A failed poll must leave that state alone: taking
    // the failure for an empty listing would report deletions, and dropping the state would lose
    // the new group.
    lab.fail({.system = "alpha", .how = IllFormed{}});
    addGroup("new-hosts");
    EXPECT_THAT(events(), IsEmpty());
    lab.heal();
    EXPECT_THAT(events(), ElementsAre("CIM_InstCreation new-hosts"));
}

TEST_F(Indications, AStorageSystemComesAndGoesWithTheSettings)
{
    // Here the set of systems itself is what is watched, so a system that leaves or joins the
    // settings is news, unlike one that merely fails to answer.
    lab.configure({.systems = Names{"alpha"}});
    watch("QUARN_StorageSystem");
    lab.configure({.systems = Names{"beta"}});
    EXPECT_THAT(events(), UnorderedElementsAre("CIM_InstCreation beta", "CIM_InstDeletion alpha"));
}

TEST_F(Indications, SubscriptionsAreCountedByKind)
{
    const auto first = watch(controllers, broker::Deletion);
    const auto second = watch(controllers, broker::Deletion);
    // One of two equal subscriptions ends, and deletions must go on being reported for the other.
    // The new group brings no indication, since nobody subscribed to creations.
    cim.unsubscribe(first);
    addGroup("new-hosts");
    removeGroup("standby-hosts");
    EXPECT_THAT(events(), ElementsAre("CIM_InstDeletion standby-hosts"));

    cim.unsubscribe(second);
    // After the last subscription has ended, a poll must not contact a storage system, and the
    // polling thread must be gone.
    lab.clearRequests();
    poll();
    EXPECT_THAT(lab.requests(), IsEmpty());
    EXPECT_EQ(cim.usage().threads, 0u);
}

TEST_F(Indications, WhatChangesWhileDisabledIsNeverReported)
{
    watch(controllers);
    cim.disableIndications(controllers);
    addGroup("new-hosts");
    EXPECT_THAT(events(), IsEmpty());
    // Enabling starts from the state as it is now, so the group added in the meantime belongs to
    // the starting point and does not come up as a late creation.
    cim.enableIndications(controllers);
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Indications, PollsLeaveNothingBehind)
{
    watch(controllers);
    // Measured after the subscription, so what the machine keeps for as long as it runs is not
    // counted as a leak. Ten polls with a change before each would make even one lost object per
    // poll visible.
    const size_t objects = cim.usage().objects;
    for (int i = 0; i < 5; ++i) {
        addGroup("new-hosts");
        poll();
        removeGroup("new-hosts");
        poll();
    }
    EXPECT_EQ(cim.usage().objects, objects);
}

TEST_F(Indications, ACleanupEndsTheThreadAndTheMachineStartsAgain)
{
    const auto subscription = watch(controllers);
    EXPECT_THAT(cim.cleanup(controllers, broker::Kind::Indication), IsOk());
    EXPECT_EQ(cim.usage().threads, 0u);
    // The subscription is given up after the cleanup has already ended the thread, so this order
    // must be tolerated and must not hinder the new start below.
    cim.unsubscribe(subscription);

    watch(controllers);
    removeGroup("standby-hosts");
    EXPECT_THAT(events(), ElementsAre("CIM_InstDeletion standby-hosts"));
}

TEST_F(Indications, AProviderThatStaysLoadedServesThroughTheRecordItCleanedUp)
{
    constexpr const char* systems = "QUARN_StorageSystem";
    // Keeps hold of the record across its cleanup. The provider stays loaded, so the record has to
    // remain usable, and the subscription that follows must start polling again.
    auto* record = static_cast<CMPIIndicationMI*>(cim.callFactory(systems, broker::Kind::Indication).value);
    cim.withCall([&](const broker::Call& call) { record->ft->cleanup(record, call.context, false); });

    watch(systems);
    lab.update("alpha", "system-info", Json::object(), {{"status", "degraded"}});
    EXPECT_THAT(events(), ElementsAre("CIM_InstModification alpha"));
}

TEST_F(Indications, AClassIsWatchedForTheChangesThatItReports)
{
    EXPECT_THAT(cim.subscribe("QUARN_ConcretePool", broker::Modification),
                FailsWith(CMPI_RC_ERR_NOT_SUPPORTED));
    EXPECT_THAT(cim.subscribe("QUARN_ConcretePool", broker::AnyChange), IsOk());
}

struct IndicationsWithoutBrokerThreads : ModelTest {
    IndicationsWithoutBrokerThreads() : ModelTest(testOptions(broker::sfcb)) {}
};

TEST_F(IndicationsWithoutBrokerThreads, PollAndEndNatively)
{
    ASSERT_THAT(cim.subscribe(controllers), IsOk());
    // Waits until polling has reached the storage systems, so that the shutdown meets a running
    // poller and not one that has yet to start.
    while (lab.requests().size() < 2)
        std::this_thread::yield();
    cim.shutdown();
    EXPECT_EQ(cim.usage().objects, 0u);
}

// sfcb hands one filter to the providers of a process and tells only the first of them of its end; that one
// ends the polling of them all, whichever of the two kinds of poller it is.
TEST_F(IndicationsWithoutBrokerThreads, TheEndOfASharedFilterEndsTheOtherProvidersPolling)
{
    constexpr const char* forUnit = "QUARN_ProtocolControllerForUnit";
    // Both orders are tried, so each of the two kinds of poller is once the one that is told of
    // the end and once the one that must stop without being told.
    for (const std::vector<std::string>& together :
         {std::vector<std::string>{controllers, forUnit}, std::vector<std::string>{forUnit, controllers}}) {
        SCOPED_TRACE(together.front() + " first");
        // Taken before the subscription, this is the count to which the process must return once
        // both providers have stopped polling.
        const size_t threads = threadCount();
        const auto subscription = cim.subscribeTogether(together, broker::Deletion);
        ASSERT_THAT(subscription, IsOk());
        // Polling must have begun before the filter ends; otherwise the thread count could look
        // right because no thread had started yet.
        EXPECT_TRUE(eventually([&] { return !lab.requests().empty(); }));
        EXPECT_THAT(cim.unsubscribe(subscription.value), IsOk());
        EXPECT_TRUE(eventually([&] { return threadCount() <= threads; })) << "a provider is still polling";
        // Empties the list for the next order, whose wait for a first request would otherwise be
        // met by requests left over from this one.
        lab.clearRequests();
    }
}

} // namespace
} // namespace quarn::test
