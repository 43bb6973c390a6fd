/*
 * Changes records in the simulated storage systems and checks which indications the polling thread
 * raises for LUN mappings and initiators. A test subscribes first, which gives the poller a
 * picture to compare with, then edits records and polls; the events come back as one line each, or
 * as instances where their properties matter. Faults, altered broker functions and a partly filled
 * library directory cover polls that fail, are disabled on the way, sleep too briefly or cannot
 * start. The last fixtures run the poller under brokers with other rules for threads and memory.
 */
#include "harness/child_process.h"
#include "harness/prefix.h"
#include "mappings.h"

#include <csignal>
#include <filesystem>
#include <thread>

namespace quarn::test {
namespace {

struct Polling : ModelTest {
    using ModelTest::ModelTest;

    void map(const char* group, const char* lun, int id)
    {
        Json record = mapOf(group, lun);
        record["lun-id"] = id;
        lab.insert("alpha", "lun-maps", record);
    }

    void addGroup(const char* name)
    {
        lab.insert("alpha", "igroups", {{"initiator-group-name", name}, {"initiator-group-type", "fcp"}});
    }

    // Adds, alters and removes one mapping each. The strings made, changed and removed below are
    // the events that these edits must cause.
    void makeOneOfEach()
    {
        map("standby-hosts", "/vol/db/scratch", 5);
        lab.update("alpha", "lun-maps", mapOf("backup-hosts", "/vol/db/logs"), {{"lun-id", 8}});
        lab.erase("alpha", "lun-maps", mapOf("db-hosts", "/vol/db/data"));
    }

    // Polls once and turns each indication into a line. One that has a previous instance gets both
    // summaries, as in changed.
    Texts events()
    {
        Texts result;
        for (const Instance& indication : poll()) {
            result.push_back(indication.path.className + " " +
                             summary(indication["SourceInstance"].instance()));
            if (indication.has("PreviousInstance"))
                result.back() += " was " + summary(indication["PreviousInstance"].instance());
        }
        return result;
    }

    const std::string made = "CIM_InstCreation standby-hosts Qa1Db0Scra04 1 5";
    const std::string changed =
        "CIM_InstModification backup-hosts Qa1Db0Logs02 1 8 was backup-hosts Qa1Db0Logs02 1 7";
    const std::string removed = "CIM_InstDeletion db-hosts Qa1Db0Data01 1 0";
};

TEST_F(Polling, EachChangeIsReportedOnceAndAnOutageNever)
{
    watch(forUnit);
    EXPECT_THAT(events(), IsEmpty());
    lab.fail({.system = "alpha", .how = HttpError{}});
    EXPECT_THAT(events(), IsEmpty());
    // The edits happen while alpha fails. Comparing with the last complete picture makes them show
    // up after the outage, and keeps the failed poll from reporting alpha's mappings as deleted.
    makeOneOfEach();
    EXPECT_THAT(events(), IsEmpty());
    lab.heal();
    EXPECT_THAT(events(), UnorderedElementsAre(made, changed, removed));
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Polling, AnotherSystemsOutageDelaysAChangeButDoesNotLoseIt)
{
    watch(forUnit);
    // Beta has no part in the edits, yet its failure holds back the whole poll, whose result must
    // not become the new picture.
    lab.fail({.system = "beta", .how = HttpError{}});
    makeOneOfEach();
    EXPECT_THAT(events(), IsEmpty());
    lab.heal();
    EXPECT_THAT(events(), UnorderedElementsAre(made, changed, removed));
}

TEST_F(Polling, AnIndicationCarriesTheInstanceThatAClientWouldRead)
{
    watch(forUnit);
    // No mapping record is touched; the access that a mapping reports follows its LUN, here from 1
    // to 2.
    lab.update("alpha", "luns", {{"path", "/vol/db/data"}}, {{"read-only", true}});
    const std::vector<Instance> indications = poll();
    ASSERT_THAT(indications, SizeIs(1));
    const Instance& source = indications[0]["SourceInstance"].instance();
    EXPECT_EQ(source, get(source.path));
    EXPECT_EQ(text(source, "DeviceAccess"), "2");
    EXPECT_EQ(text(indications[0]["PreviousInstance"].instance(), "DeviceAccess"), "1");
    EXPECT_THAT(text(indications[0], "SourceInstanceModelPath"), HasSubstr("Qa1Db0Data01"));
}

TEST_F(Polling, AGroupComesAndGoesWithAllItsMappings)
{
    watch(forUnit);
    addGroup("DB-HOSTS"); // Another group than db-hosts.
    map("DB-HOSTS", "/vol/db/data", 3);
    EXPECT_THAT(events(), ElementsAre("CIM_InstCreation DB-HOSTS Qa1Db0Data01 1 3"));
    require(cim.remove(find("QUARN_ProtocolController", "Name", "db-hosts").path));
    EXPECT_THAT(events(), ElementsAre(removed, "CIM_InstDeletion db-hosts Qa1Db0Logs02 1 1"));
}

TEST_F(Polling, AFailureOfAnyOneRequestRaisesNothing)
{
    lab.configure({.systems = Names{"beta"}});
    auto subscription = watch(forUnit);
    // What one poll sends is counted from here, so that the loop can make each request in turn the
    // failing one.
    lab.clearRequests();
    poll();
    const int requests = static_cast<int>(lab.requestNames().size());
    ASSERT_GT(requests, 0);

    // Refused, or answered without the values.
    using How = decltype(Fault::how);
    for (const How& how : {How(Refuse{}), How(MissingElements{})})
        for (int skip = 0; skip < requests; ++skip) {
            SCOPED_TRACE(testing::Message() << "request " << skip << ", fault " << how.index());
            const Fault fault{.skip = skip, .times = 1, .how = how};
            lab.fail(fault);
            EXPECT_THAT(events(), IsEmpty());
            // The fault is used up by now. This poll sees everything again and must not report the
            // mappings as new.
            EXPECT_THAT(events(), IsEmpty());

            // Nor in the first poll, when there is nothing earlier to fall back on.
            ASSERT_THAT(cim.unsubscribe(subscription), IsOk());
            // With no subscription left, this poll lets the old thread end before the fault is
            // set, which then meets the first poll of the new subscription.
            poll();
            lab.fail(fault);
            subscription = watch(forUnit);
            EXPECT_THAT(events(), IsEmpty());
        }
}

TEST_F(Polling, AChangeBehindAFailedLookupIsReportedAfterwards)
{
    watch(forUnit);
    // The mapping has number 7 at first, so the two passes report 8 after 7 and 9 after 8.
    int id = 7;
    // The second answers, but without the numbers.
    for (const Fault& fault : {Fault{.request = "lun-map-list-info", .how = Refuse{}},
                               Fault{.request = "lun-map-list-info", .how = MissingElements{}}}) {
        SCOPED_TRACE(fault.how.index());
        lab.fail(fault);
        lab.update("alpha", "lun-maps", mapOf("backup-hosts", "/vol/db/logs"), {{"lun-id", ++id}});
        EXPECT_THAT(events(), IsEmpty());
        lab.heal();
        const std::string mapping = "backup-hosts Qa1Db0Logs02 1 ";
        EXPECT_THAT(events(), ElementsAre("CIM_InstModification " + mapping + std::to_string(id) + " was " +
                                          mapping + std::to_string(id - 1)));
    }
}

TEST_F(Polling, OnlySubscribedKindsAreDeliveredAndOnlyWhileEnabled)
{
    watch(forUnit, broker::Deletion);
    makeOneOfEach();
    EXPECT_THAT(events(), ElementsAre(removed));

    ASSERT_THAT(cim.disableIndications(forUnit), IsOk());
    // A change made while indications are disabled is not made up for: enabling them again does
    // not bring it out.
    lab.erase("alpha", "lun-maps", mapOf("db-hosts", "/vol/db/logs"));
    EXPECT_THAT(events(), IsEmpty());
    ASSERT_THAT(cim.enableIndications(forUnit), IsOk());
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Polling, DisablingTakesEffectOnAPollThatIsUnderWay)
{
    watch(forUnit);
    makeOneOfEach();
    // Static, because a lambda that serves as a C function pointer can capture nothing.
    static CMPIIndicationMI* mi;
    static CMPIBrokerFT real;
    mi = static_cast<CMPIIndicationMI*>(cim.callFactory(forUnit, broker::Kind::Indication).value);
    cim.withCall([](const broker::Call& call) {
        // The copy keeps the broker's own entry for the replacement to call; through the altered
        // table it would call itself.
        real = *call.broker->bft;
        const_cast<CMPIBrokerFT*>(call.broker->bft)->enumerateInstanceNames =
            [](const CMPIBroker* server, const CMPIContext* context, const CMPIObjectPath* path,
               CMPIStatus* status) {
                // The poll is already running when it lists names, so the disabling falls in its
                // middle and what it finds must be dropped.
                mi->ft->disableIndications(mi, context);
                return real.enumerateInstanceNames(server, context, path, status);
            };
    });
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Polling, ASleepThatIsCutShortIsFollowedByOneHalfAsLong)
{
    static std::vector<CMPIUint32> lengths;
    static CMPIBrokerExtFT real;
    lengths.clear();
    cim.withCall([](const broker::Call& call) {
        real = *call.broker->xft;
        // Records the length asked for, sleeps a second of the broker's time instead, and returns
        // 1 to say that the sleep was cut short.
        const_cast<CMPIBrokerExtFT*>(call.broker->xft)->threadSleep = [](CMPIUint32 length) {
            lengths.push_back(length);
            real.threadSleep(1000);
            return 1;
        };
    });
    const auto subscription = watch(forUnit);
    const auto polls = [&] { return std::ranges::count(lab.requestNames(), "lun-map-list-info"); };
    const auto atFirst = polls();
    // Each sleep ends at its first step: 10, 5 and 2.5 s, and then 1.25 s, the last before the next poll.
    cim.advance(std::chrono::seconds(3));
    EXPECT_EQ(polls(), atFirst);
    cim.advance(std::chrono::seconds(1));
    EXPECT_GT(polls(), atFirst);
    ASSERT_THAT(cim.unsubscribe(subscription), IsOk());
    cim.advance(std::chrono::seconds(1));
    // Each sleep is asked for in steps of 250 ms. Four steps lead up to the poll, and one more was
    // under way when the subscription ended.
    EXPECT_THAT(lengths, ElementsAre(250, 250, 250, 250, 250));
    EXPECT_EQ(cim.usage().threads, 0);
}

TEST_F(Polling, APollerThatLacksALibrarySaysSoAndEnds)
{
    // Implementation libraries are looked for beside libcmpikit, so this directory offers only those linked
    // into it.
    const std::string directory = lab.stateDirectory() + "/lib";
    std::filesystem::create_directories(directory);
    for (const auto& [added, missing] : {std::pair("/libcmpikit.so", "libstoragevolumecore.so"),
                                         {"/libstoragevolumecore.so", "libprotocolcontrollercore.so"}}) {
        // The links add up: with the first alone the volume library is missing, and with the
        // second it is the controller library.
        std::filesystem::create_symlink(testPrefix() + "/lib" + added, directory + added);
        Texts command = cimCommand({"--verbose", "watch", forUnit});
        command.insert(command.begin(), {"env", "LD_LIBRARY_PATH=" + directory});
        ChildProcess watcher(command);
        EXPECT_TRUE(watcher.awaitOutput("Failed to load " + std::string(missing) + " no polling will occur"));
        // The shortened word matches either case of its first letter. Waiting for it makes sure
        // that the signal reaches a watcher that is already up.
        ASSERT_TRUE(watcher.awaitOutput("atching"));
        watcher.signal(SIGINT);
        const Outcome outcome = watcher.finish();
        EXPECT_EQ(outcome.status, 0) << outcome.err;
    }
}

TEST_F(Polling, OneThreadLivesAsLongAsTheSubscriptionsAndNoLongerThanTheProvider)
{
    const auto first = watch(forUnit, broker::Creation);
    const auto second = watch(forUnit, broker::Creation);
    ASSERT_THAT(cim.unsubscribe(first), IsOk());
    // One of the two subscriptions remains, so the thread must still be there after this poll.
    // Once both are gone, the next poll lets it end.
    poll();
    EXPECT_EQ(cim.usage().threads, 1);
    ASSERT_THAT(cim.unsubscribe(second), IsOk());
    poll();
    EXPECT_EQ(cim.usage().threads, 0);

    watch(forUnit);
    EXPECT_EQ(cim.usage().threads, 1);
    // The subscription is still active here, so cleanup itself has to end the thread.
    ASSERT_THAT(cim.cleanup(forUnit, broker::Kind::Indication), IsOk());
    EXPECT_EQ(cim.usage().threads, 0);
}

TEST_F(Polling, FiltersAreForThreeClassesAndOneNamespace)
{
    auto* mi = static_cast<CMPIIndicationMI*>(cim.callFactory(forUnit, broker::Kind::Indication).value);
    // Returns the status code with its message right behind it; 7 is CMPI_RC_ERR_NOT_SUPPORTED.
    const auto authorize = [&](const char* nameSpace, const char* eventType) {
        std::string answer;
        cim.withCall([&](const broker::Call& call) {
            const auto* path = call.broker->eft->newObjectPath(call.broker, nameSpace, forUnit, nullptr);
            const CMPIStatus status = mi->ft->authorizeFilter(mi, call.context, nullptr, eventType, path, "");
            answer = std::to_string(status.rc) +
                     (status.msg ? status.msg->ft->getCharPtr(status.msg, nullptr) : "");
        });
        return answer;
    };
    EXPECT_EQ(authorize("root/interop", "cim_instcreation"), "0");
    EXPECT_EQ(authorize("root/quarn", "CIM_InstRead"), "7CIM_InstRead");
    // From here on root/quarn is the active namespace. It matches in any letter case, while
    // root/interop, accepted before, is refused.
    watch(forUnit);
    EXPECT_EQ(authorize("ROOT/QUARN", "CIM_InstCreation"), "0");
    EXPECT_EQ(authorize("root/interop", "CIM_InstCreation"),
              "7QUARN_ProtocolControllerForUnitIndications cannot be active in more than one namespace");
}

TEST_F(Polling, AnInitiatorThatJoinsOrLeavesAGroupIsAnAuthorizedSubject)
{
    const auto setMember = [&](const char* initiator) {
        // Replaces the whole list of initiators, so the member that was there leaves the group:
        // one creation and one deletion.
        lab.update("alpha", "igroups", {{"initiator-group-name", "standby-hosts"}},
                   {{"initiators", {initiator}}});
    };
    watch("QUARN_AuthorizedSubject");
    lab.fail({.system = "alpha", .how = HttpError{}});
    EXPECT_THAT(poll(), IsEmpty());
    lab.heal();
    EXPECT_THAT(poll(), IsEmpty());

    setMember("10:00:00:00:5e:00:53:01"); // It is in db-hosts too.
    const std::vector<Instance> indications = poll();
    ASSERT_THAT(indications, SizeIs(2));
    EXPECT_EQ(indications[0].path.className, "CIM_InstCreation");
    const Instance& joined = indications[0]["SourceInstance"].instance();
    EXPECT_EQ(joined, get(joined.path));
    EXPECT_THAT(references(joined["PrivilegedElement"].path(), "QUARN_AuthorizedSubject"), SizeIs(2));
    EXPECT_EQ(indications[1].path.className, "CIM_InstDeletion");
    EXPECT_THAT(cim.get(indications[1]["SourceInstance"].instance().path),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_AuthorizedSubjectInstance not found"));
}

/// A server that frees a thread's objects only when the thread ends, but whose time the test can drive.
broker::Options lateFreeing()
{
    broker::Dialect dialect = broker::sfcb;
    dialect.hasThreadControl = true;
    return testOptions(dialect);
}

struct PollingWithLateFreeing : Polling {
    PollingWithLateFreeing() : Polling(lateFreeing()) {}
};

TEST_F(PollingWithLateFreeing, TheBrokersObjectsDoNotPileUp)
{
    watch(forUnit);
    // One thread goes on through all the polls, so an object that it did not free itself would
    // raise this count from pass to pass.
    const size_t atFirst = cim.usage().objects;
    for (int id = 10; id < 15; ++id) {
        lab.update("alpha", "lun-maps", mapOf("backup-hosts", "/vol/db/logs"), {{"lun-id", id}});
        EXPECT_THAT(events(), SizeIs(1));
        EXPECT_EQ(cim.usage().objects, atFirst);
    }
}

struct PollingWithoutBrokerSleep : ModelTest {
    PollingWithoutBrokerSleep() : ModelTest(testOptions(broker::sfcb)) {}
};

TEST_F(PollingWithoutBrokerSleep, PollsAndEndsAtCleanup)
{
    ASSERT_THAT(cim.subscribe(forUnit), IsOk());
    // The test does not drive this broker's time, so it waits until the thread has sent its first
    // request. Cleanup then has to stop a running poller.
    while (std::ranges::count(lab.requestNames(), "lun-map-list-info") == 0)
        std::this_thread::yield();
    ASSERT_THAT(cim.cleanup(forUnit, broker::Kind::Indication), IsOk());
    EXPECT_EQ(cim.usage().threads, 0);
}

} // namespace
} // namespace quarn::test
