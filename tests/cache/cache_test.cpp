/*
 * Runs the storage model against simulated systems with the cache on and off, and tells by the
 * requests that reach the lab whether an answer was cached or fetched. A test usually calls start,
 * which fills the cache and clears the request log, then changes something and reads the listings
 * again. Changes made directly in the lab stay hidden until the cache is refreshed, told of them
 * or stopped.
 */
#include "cmpikit/kit.h"
#include "filters/block.h"
#include "harness/eventually.h"
#include "harness/jobs.h"
#include "harness/model_test.h"
#include "wbemquarni/cache.h"
#include "wbemquarni/quota.h"

#include <nlohmann/json.hpp>

namespace quarn::test {
namespace {

using namespace std::chrono_literals;

struct Cache : ModelTest {
    // This body runs before the members and the base class are destroyed, so updating is shut down
    // while the fixture is still whole.
    ~Cache() override { FilerCache_shutdownKURIUpdating(nullptr); }

    void call(const char* method) { EXPECT_EQ(toText(must(cim.invoke(service, method)).returned), "0"); }
    void start()
    {
        call("StartService");
        // Forgets the requests that filled the cache, so that any logged later were caused by the
        // test or by a refresh.
        lab.clearRequests();
    }
    std::string started() { return text(get(service), "Started"); }

    Texts lunPaths(const char* system = "alpha")
    {
        return texts(must(volumes.instances(system)), "ElementName");
    }
    bool hasLun(const char* path) { return testing::Value(lunPaths(), Contains(path)); }
    // Puts the LUN straight into the simulated system without telling the cache, so only a fresh
    // reading can show it.
    void addLunBehindOurBack()
    {
        lab.insert("alpha", "luns", {{"path", "/vol/db/new"}, {"serial-number", "N"}});
    }

    const Path service = names("QUARN_CacheService").at(0);
    const ImplementationLibrary volumes = library("libstoragevolumecore.so");
};

TEST_F(Cache, TheServiceTurnsItOnAndOff)
{
    // The path names another system, yet the instance comes back with SystemName localhost.
    EXPECT_THAT(get(service.with("SystemName", "elsewhere")),
                HasProperties({{"Name", "QUARN_CacheService"},
                               {"CreationClassName", "QUARN_CacheService"},
                               {"SystemCreationClassName", "Corvane_ComputerSystem"},
                               {"SystemName", "localhost"},
                               {"AdapterType", "1"},
                               {"StartMode", "Automatic"},
                               {"Started", "false"}}));
    call("startSERVICE");
    EXPECT_EQ(started(), "true");
    addLunBehindOurBack();
    // The LUN exists by now, so its absence proves that the listing came from the cache; after the
    // stop below the same question finds it.
    EXPECT_FALSE(hasLun("/vol/db/new"));

    call("stopservice");
    EXPECT_EQ(started(), "false");
    EXPECT_TRUE(hasLun("/vol/db/new"));

    EXPECT_THAT(cim.invoke(service, "requestStateChange"),
                FailsWith(CMPI_RC_ERR_METHOD_NOT_AVAILABLE, "requestStateChange"));
}

TEST_F(Cache, StartingFailsOnlyWhenNoStorageSystemCanBeAdded)
{
    // With no systems configured there is nothing that could fail, so starting succeeds.
    lab.configure({.systems = Names{}});
    call("StartService");

    lab.configure({.wrongPassword = {"alpha"}, .unreachable = {"beta"}});
    // Alpha refuses the password and beta cannot be reached, so no system is left and the service
    // stays off.
    EXPECT_THAT(cim.invoke(service, "StartService"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("was refused")));
    EXPECT_EQ(started(), "false");

    // Alpha is taken at the second attempt, without its listings.
    lab.configure({.unreachable = {"beta"}});
    // One listing refused does not count as a failure to add alpha, so starting still succeeds.
    lab.fail({.request = "disk-list-info", .how = Refuse{}});
    call("StartService");
    EXPECT_EQ(started(), "true");
}

TEST_F(Cache, EnumeratingLogicalDisksCostsNoExchange)
{
    const ImplementationLibrary disks = library("liblogicaldiskcore.so");
    start();
    for (const std::string& system : lab.systems())
        EXPECT_THAT(must(disks.instances(system)), Not(IsEmpty()));
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

TEST_F(Cache, AQuotaReportCountsAfreshEachTime)
{
    const std::unique_ptr<Filer, decltype(&freeFiler)> alpha(
        getFilerByName(nullptr, nullptr, nullptr, nullptr, "alpha", 0), freeFiler);
    start();
    for (int i = 0; i < 2; ++i)
        freeQuotaReports(getQuotaReports(alpha.get(), nullptr));
    // Both reports are taken while the cache runs, and each still costs one request.
    EXPECT_THAT(lab.requestNames(), ElementsAre("quota-list-info", "quota-list-info"));
}

TEST_F(Cache, SelectsWhatTheStorageSystemWould)
{
    const std::pair<StorageVolumeFilter, const char*> hints[] = {
        {STORAGEVOLUME_FILTER_NONE, nullptr},
        {STORAGEVOLUME_FILTER_PATH, "/vol/db/data"}, // also another LUN's clone-parent
        {STORAGEVOLUME_FILTER_PATH, "/vol/db/DATA"},
        {STORAGEVOLUME_FILTER_PATH, ""},
        {STORAGEVOLUME_FILTER_CONCRETEPOOL, "a1a00000-5c1e-4d02-9b37-000000000001"},
        {STORAGEVOLUME_FILTER_VARNVOL, "a1b00000-5c1e-4d02-9b37-000000000003"},
        {STORAGEVOLUME_FILTER_CONCRETEEXTENT, "a1b00000-5c1e-4d02-9b37-000000000003"}, // of the wrong type
        {STORAGEVOLUME_FILTER_PROTOCOLCONTROLLER, "db-hosts"},
    };
    // Collects one answer per hint, plus one association from the first LUN of the second answer.
    // The at(0) throws if that hint found nothing, so an empty selection cannot pass as agreement.
    const auto everything = [&] {
        std::vector<std::vector<Instance>> answers;
        for (const auto& [code, key] : hints)
            answers.push_back(must(volumes.associators("alpha", code, key)));
        // This one filters initiator groups by an element two levels down.
        answers.push_back(associators(answers[1].at(0).path, "QUARN_ProtocolControllerForUnit"));
        return answers;
    };
    // Has to be read before start, since it is the yardstick for the cached answers.
    const auto uncached = everything();
    start();
    EXPECT_EQ(everything(), uncached);
    // Other requests are allowed here; only the LUN and initiator group listings must come from
    // the cache.
    EXPECT_THAT(lab.requestNames(), Each(Not(testing::AnyOf("lun-list-info", "igroup-list-info"))));
}

TEST_F(Cache, OurOwnChangesShowAtOnceAndLeaveOtherSystemsCached)
{
    start();
    Instance lun = must(volumes.associators("alpha", STORAGEVOLUME_FILTER_PATH, "/vol/db/scratch")).at(0);
    lun.properties.set("ElementName", "renamed");
    lab.fail({.request = "lun-move", .how = Close{}}); // It is carried out all the same.
    EXPECT_THAT(volumes.modify(lun), FailsWith(CMPI_RC_ERR_FAILED));
    // The caller was told of a failure because the reply was lost, but the rename took place, so
    // the cache must not go on showing the old name.
    EXPECT_TRUE(hasLun("/vol/db/renamed"));

    // A clone is finished by no request of ours.
    lab.update("alpha", "clones", {{"clone-op-id", 7}}, {{"step", 100}});
    // The job's id starts with 7, the clone operation set to 100 above. Getting the job is what
    // lets the cache learn of the finished copy.
    must(library("libconcretejobcore.so")
             .get(addJob(cim, {"7:/vol/db/logs-copy:a1b00000-5c1e-4d02-9b37-000000000002"})));
    EXPECT_TRUE(hasLun("/vol/db/logs-copy"));

    lab.clearRequests();
    lunPaths("alpha");
    lunPaths("beta");
    // The changes to alpha must not leave either system needing a new reading once the listing has
    // been seen.
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

TEST_F(Cache, AReadingThatAChangeOvertookIsNotKept)
{
    start();
    const std::unique_ptr<Filer, void (*)(Filer*)> alpha(
        getFilerByName(nullptr, nullptr, nullptr, nullptr, "alpha", 0), freeFiler);
    // No such LUN exists; the call only makes the cache give up its list, so that the next reader
    // has to send a request.
    FilerCache_deleteLUN(alpha.get(), "/vol/db/none", nullptr);

    lab.fail({.request = "lun-list-info", .times = 1, .how = Delay{500ms}});
    std::jthread slowReader([&] { lunPaths(); });
    // Waits until the slow request has reached the lab, so that the change below falls between its
    // sending and its answer.
    ASSERT_TRUE(eventually([&] { return !lab.requests().empty(); }));
    addLunBehindOurBack();
    // Tells the cache of the change while the old reading is still under way. Were that reading
    // stored afterwards, the new LUN would be missing below.
    FilerCache_addLUN(alpha.get(), "/vol/db/new", nullptr);
    slowReader.join();
    EXPECT_TRUE(hasLun("/vol/db/new"));
}

TEST_F(Cache, RefreshesByItselfAndStopsServingWhatItCannotRefresh)
{
    lab.configure({.systems = Names{"alpha"}, .extra = "[cache]\nrefresh = 0.02"});
    start();
    // start cleared the log and nobody asks for LUNs here, so two requests can only come from
    // repeated refreshing.
    EXPECT_TRUE(eventually([&] { return std::ranges::count(lab.requestNames(), "lun-list-info") >= 2; }));

    lab.fail({.how = HttpError{}});
    // Once refreshing fails, the listing has to fail too instead of repeating old data.
    EXPECT_TRUE(eventually([&] { return !volumes.names("alpha").ok(); }));
    lab.heal();
    addLunBehindOurBack();
    EXPECT_TRUE(eventually([&] { return hasLun("/vol/db/new"); }));
}

TEST_F(Cache, NewSettingsDiscardItAndASystemThatLeavesIsDropped)
{
    lab.configure({.systems = Names{"alpha"}});
    start();
    lab.configure({.wrongPassword = {"alpha"}});
    // The cached names would still be at hand, but they were read under the old settings, so the
    // new password decides.
    EXPECT_THAT(volumes.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED));
    EXPECT_EQ(started(), "true");
    lab.configure({.systems = Names{"beta"}});
    // Beta was not there when the service was started, and with alpha gone nothing is left in the
    // cache.
    EXPECT_EQ(started(), "false");
}

} // namespace
} // namespace quarn::test
