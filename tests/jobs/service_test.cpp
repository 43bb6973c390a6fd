/*
 * Drives jobs that follow long operations on a simulated storage system, and checks how their
 * state is read, shared, reported and removed. A job is kept in a store in the state directory; a
 * look at it, by a client call here, by another process or by the service's own polling, asks the
 * storage system how far the operation is and stores the answer. The tests steer the operation
 * through the lab's records and faults, then read the job as text such as "4 at 25%", its state
 * and percentage. The last tests cover the associations from jobs to volumes and pools.
 */
#include "broker/convert.h"
#include "cmpikit/implementation.h"
#include "fixture.h"
#include "harness/child_process.h"
#include "harness/eventually.h"
#include "jobcontrol/service.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quarn::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* forVolume = "QUARN_JobAffectedStorageVolume";
constexpr const char* forPool = "QUARN_JobAffectedConcretePool";
/// A split that is over at the first look.
constexpr const char* over = "/vol/db/scratch";

using JobService = JobTest;

TEST_F(JobService, AStorageSystemOutOfReachDoesNotEndAJob)
{
    const Path job = addJob(cim, {splitOfClone});
    EXPECT_EQ(progress(job), "4 at 25%");
    // The split now stands still, so every later read must give 25%, whether the system answers or
    // the last stored state is shown.
    lab.update("alpha", "clone-splits", {{"path", splitOfClone}}, {{"step", 0}});

    for (const auto& how : {decltype(Fault::how)(HttpError{}), {Close{}}, {DropMidReply{}}, {IllFormed{}}}) {
        lab.fail({.how = how});
        EXPECT_EQ(progress(job), "4 at 25%") << how.index();
        lab.heal();
    }
    for (const LabSettings& settings :
         {LabSettings{.unreachable = {"alpha"}}, {.wrongPassword = {"alpha"}}}) {
        configure(settings);
        EXPECT_EQ(progress(job), "4 at 25%");
    }

    // Being unreachable leaves the job running; a system taken out of the configuration ends it
    // with an error.
    configure({.systems = Names{"beta"}});
    EXPECT_THAT(text(must(jobs.get(job)), "ErrorDescription"), HasSubstr("no longer managed"));
}

TEST_F(JobService, AnOperationThatStaysUnknownEndsItsJob)
{
    // The long poll interval leaves the looks at the clone to this test's own reads. The short
    // lifetime bounds how long the job may stay without a known state.
    lab.configure({.extra = "[jobs]\npoll = 86400\nlifetime = 0.001"});
    const Path job = addJob(cim, {cloneOfLogs});
    // Each known state starts the wait anew.
    for (const char* known : {"4 at 25%", "4 at 50%", "4 at 75%"}) {
        EXPECT_EQ(progress(job), known);
        lab.fail({.request = cloneStatus, .times = 1, .how = Reply{"<status/>"}});
        EXPECT_EQ(progress(job), known);
    }
    lab.fail({.request = cloneStatus, .how = Reply{"<status/>"}});
    // By now every reply lacks a status, so the repeated reads outlast the wait. The job turns to
    // state 10 but keeps the 75% it had reached.
    EXPECT_TRUE(eventually([&] { return progress(job) == "10 at 75%"; }));
    EXPECT_THAT(text(must(jobs.get(job)), "ErrorDescription"), HasSubstr("no longer reports"));
}

TEST_F(JobService, ALibraryThatCannotReportEndsTheJob)
{
    // The description must repeat the library's name as the job gave it, also when that name holds
    // a directory.
    for (const char* name : {"libnodecore.so", "../lib/libstoragevolumecore.so"})
        EXPECT_THAT(
            text(must(jobs.get(addJob(cim, {.parameter = over, .library = name}))), "ErrorDescription"),
            HasSubstr(name));
}

TEST_F(JobService, AnotherProcessTakesAJobFurtherAndNoPasswordIsStored)
{
    const Path job = addJob(cim, {splitOfClone, splitOfClone});
    lab.update("alpha", "clone-splits", {{"path", splitOfClone}}, {{"step", 120}});
    const Outcome other = runCim({"ein", forVolume});
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_THAT(other.lines(), ElementsAre(HasSubstr(text(job, "InstanceID"))));

    lab.clearRequests();
    // The end that the other process stored is enough: this read sends no request.
    EXPECT_EQ(progress(job), "7 at 100%");
    EXPECT_THAT(lab.requestNames(), IsEmpty());

    std::ifstream file(lab.stateDirectory() + "/jobs.db");
    const std::string stored(std::istreambuf_iterator<char>(file), {});
    // Finding the path shows that texts lie readable in the file; without that, not finding the
    // password would prove nothing.
    EXPECT_NE(stored.find(splitOfClone), stored.npos);
    EXPECT_EQ(stored.find(lab.password("alpha")), stored.npos);
}

TEST_F(JobService, ObtainingTheServiceFinishesJobsWithNobodyWatching)
{
    addJob(cim, {splitOfClone});
    lab.configure({.extra = "[jobs]\npoll = 0.001"});
    // The first two requests fail, which the polling must outlive. The snapshot goes once a later
    // look finds the split over.
    lab.fail({.times = 2, .how = HttpError{}});
    ASSERT_NE(getJobServiceImpl(nullptr), nullptr);
    EXPECT_TRUE(eventually([&] { return !hasBackingSnapshot(); }));
    EXPECT_TRUE(eventually([] { return VRKLoadedLibraryCount() == 0; }));
}

TEST_F(JobService, AProcessExitsWhileItsThreadWaitsForAnAnswer)
{
    GTEST_FLAG_SET(death_test_style, deathTestStyle());
    // Runs in the death test's child. The system takes the request and gives no answer, and the
    // timeout is long, so the thread is still waiting when exit destroys the static objects.
    // Status 1 means that no request was seen.
    const auto exitMidRequest = [&] {
        lab.configure({.requestTimeout = 86400, .extra = "[jobs]\npoll = 0.001"});
        lab.fail({.how = Silent{}});
        addJob(cim, {splitOfClone});
        std::exit(eventually([&] { return !lab.requests().empty(); }) ? 0 : 1);
    };
    EXPECT_EXIT(exitMidRequest(), testing::ExitedWithCode(0), "");
}

TEST_F(JobService, OnlyOneReaderAtATimeUpdatesAJob)
{
    lab.update("alpha", "clone-splits", {{"path", splitOfClone}}, {{"step", 120}});
    // The delay keeps the first status request open while the other process and the four threads
    // ask for the same job.
    lab.fail({.request = splitStatus, .how = Delay{300ms}});
    const Path job = addJob(cim, {splitOfClone});
    {
        ChildProcess other(cimCommand({"ein", forPool}));
        std::vector<std::jthread> readers;
        for (int i = 0; i < 4; ++i)
            readers.emplace_back([&] { EXPECT_THAT(jobs.get(job), IsOk()); });
        EXPECT_EQ(other.finish().status, 0);
    }
    // The process and the threads are done by now, since the end of the block joins them. Five
    // readers cause one look, and the snapshot is deleted once.
    EXPECT_THAT(lab.requestNames(), ElementsAre(splitStatus, deleteSnapshot));
}

TEST_F(JobService, OnlyFinishedJobsAreRemovedAndTheirNamesAreNotUsedAgain)
{
    // Its lifetime of 0 has no effect while the split is still going on.
    const Path running = addJob(cim, {.parameter = splitOfClone, .lifetime = 0});
    const Path kept = addJob(cim, {over});
    const Path deleted = addJob(cim, {.parameter = over, .deleteOnCompletion = true});
    const Path expired = addJob(cim, {.parameter = over, .lifetime = 0});
    EXPECT_THAT(must(jobs.names("beta")), ElementsAre(running, kept, deleted, expired));

    // This listing drops the two jobs that are over and whose time is up, while kept has the
    // default lifetime. The system name, beta or empty, does not narrow the list.
    EXPECT_THAT(must(jobs.names("")), ElementsAre(running, kept));
    EXPECT_THAT(jobs.get(expired), FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ConcreteJob instance not found"));
    EXPECT_THAT(addJob(cim, {over}), Not(testing::AnyOf(deleted, expired)));
}

TEST_F(JobService, AStoreThatLostItsJobsSaysSoOnceAndNamesNoneOfThemAgain)
{
    const Path earlier[] = {addJob(cim, {splitOfClone}), addJob(cim, {cloneOfLogs}), addJob(cim, {over})};
    const std::string file = lab.stateDirectory() + "/jobs.db";
    std::filesystem::resize_file(file, 0);

    // The library that finds it logs why it has no service.
    logged();
    EXPECT_THAT(jobs.get(earlier[0]),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ConcreteJob instance not found"));
    EXPECT_THAT(logged(), Contains(AllOf(HasSubstr(file), HasSubstr("lost"))));
    EXPECT_THAT(jobs.get(earlier[1]),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ConcreteJob instance not found"));
    EXPECT_THAT(logged(), Not(Contains(HasSubstr("lost"))));
    const Path later = addJob(cim, {splitOfClone});
    // A client may still hold an earlier name, which must not lead it to a job made later.
    for (const Path& job : earlier)
        EXPECT_NE(later, job);
    EXPECT_THAT(must(jobs.names("")), ElementsAre(later));
}

TEST_F(JobService, AProcessThatFindsTheStoreLostAtItsStartLogsIt)
{
    addJob(cim, {splitOfClone});
    const std::string file = lab.stateDirectory() + "/jobs.db";
    std::filesystem::resize_file(file, 0);

    // What first opens the store is the look for earlier processes' jobs, which no client waits for.
    const Outcome first = runCim({"ein", forPool});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_THAT(first.err, AllOf(HasSubstr(file), HasSubstr("what it kept is lost")));
    const Outcome second = runCim({"ein", forPool});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_THAT(second.err, Not(HasSubstr("lost")));
}

TEST_F(JobService, AStoreThatCannotBeMadeLeavesNoFileAndIsNamed)
{
    std::filesystem::remove_all(lab.stateDirectory());
    std::filesystem::create_directories(lab.stateDirectory());
    // Files may be made, but nothing written to them, as on a full disk.
    std::vector<std::string> limited = {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh"};
    // The shell ignores XFSZ, so a write beyond the limit of 0 fails with an error instead of
    // killing the process; exec then runs the command given by the remaining arguments.
    for (std::string& part : cimCommand({"ein", forPool}))
        limited.push_back(std::move(part));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Outcome failed = ChildProcess(limited).finish();
        EXPECT_THAT(failed.err, HasSubstr(lab.stateDirectory() + "/jobs.db: ")) << attempt;
        // A longer name that starts with "jobs.db." is in use while the store is being made. The
        // message must speak of the store itself.
        EXPECT_THAT(failed.err, Not(HasSubstr("jobs.db."))) << attempt;
        EXPECT_TRUE(std::filesystem::is_empty(lab.stateDirectory())) << attempt;
    }

    // The files of a process that died while it made the store go when it is next made.
    const pid_t gone = fork();
    // The child ends at once, to yield the id of a process that is gone. With _exit it does not
    // run the exit handlers it inherited from the test.
    if (gone == 0)
        _exit(0);
    // Until it is reaped, the child still exists for a check by process id, and its files would
    // not look abandoned.
    waitpid(gone, nullptr, 0);
    const std::string abandoned = lab.stateDirectory() + "/jobs.db." + std::to_string(gone) + "-1";
    for (const std::string& file : {abandoned, abandoned + "-journal"})
        std::ofstream{file} << "partly made";
    addJob(cim, {splitOfClone});
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_FALSE(std::filesystem::exists(abandoned + "-journal"));
}

TEST_F(JobService, ReportsEachChangeOnceWithTheStateBeforeIt)
{
    const Path job = addJob(cim, {splitOfClone});
    addJob(cim, {over});
    const JobServiceImpl& service = *getJobServiceImpl(nullptr);
    // Takes the pending changes from the service and keeps the percentages before and after each
    // one. The elements are read before mFreeJobList gets the list, since they must not be touched
    // afterwards.
    const auto changes = [&] {
        std::vector<std::pair<uint32_t, uint32_t>> percents;
        VRKList list = service.mGetJobChanges(nullptr);
        for (VRKListIter at = VRKList_getFirst(list); at; at = VRKList_getNext(list, at)) {
            const Job& changed = *static_cast<Job*>(VRKList_getElement(at));
            percents.emplace_back(changed.mPrevJobStateInfo.mPercentComplete,
                                  changed.mCurrentJobStateInfo.mPercentComplete);
        }
        service.mFreeJobList(list);
        return percents;
    };
    progress(job);
    // Sets the point from which changes count: the rise to 25% lies before it, the rise to 50%
    // after it.
    service.mRecordJobChanges(nullptr);
    progress(job);
    EXPECT_THAT(changes(), ElementsAre(testing::Pair(25, 50)));
    EXPECT_THAT(changes(), IsEmpty());
}

TEST_F(JobService, AnIndicationElementShowsEitherStateButNoneIsListed)
{
    // The library offers these steps as exported functions; the casts below take each signature
    // from the matching member of IndImpl.
    const auto entry = [&](const char* name) { return cim.findExport("libconcretejobcore.so", name); };
    const auto list = reinterpret_cast<decltype(IndImpl::implEnumElements)>(entry("enumIndElements"));
    const auto build =
        reinterpret_cast<decltype(IndImpl::implNewInstance)>(entry("newInstanceFromIndElement"));
    const auto compare =
        reinterpret_cast<decltype(IndImpl::implCompareElements)>(entry("compareIndElements"));

    // The previous state is left out and therefore zero, which is what the element with 0 must
    // show: JobState 0, no status and 0 percent.
    const Job job{
        .mInstanceID = "job1",
        .mCurrentJobStateInfo = {JOB_STATE_TERMINATED, JOB_OPSTATUS_STOPPED, JOB_OPSTATUS_UNKNOWN, 60}};
    const JobInstanceRequested current{&job, 1};
    const JobInstanceRequested previous{&job, 0};
    EXPECT_EQ(compare(&current, &previous, 0), 1);

    cim.withCall([&](const broker::Call& call) {
        CMPIStatus status{};
        const auto instanceOf = [&](const JobInstanceRequested& element) {
            return broker::fromCmpi(
                build(call.broker, call.context, broker::toCmpi(jobs.source), nullptr, &element, &status));
        };
        EXPECT_THAT(instanceOf(current),
                    HasProperties({{"JobState", "8"}, {"JobStatus", "Stopped"}, {"PercentComplete", "60"}}));
        EXPECT_THAT(instanceOf(previous),
                    HasProperties({{"JobState", "0"}, {"JobStatus", "NULL"}, {"PercentComplete", "0"}}));
        EXPECT_EQ(list(call.broker, call.context, nullptr, 0, &status), nullptr);
        EXPECT_EQ(status.rc, CMPI_RC_ERR_NOT_SUPPORTED);
    });
}

TEST_F(JobService, WithoutItTheLibraryHasNoJobsAndTheAssociationsFail)
{
    const Path job = addJob(cim, {over, over});
    std::filesystem::remove_all(lab.stateDirectory());
    std::ofstream{lab.stateDirectory()};

    EXPECT_THAT(must(jobs.names("alpha")), IsEmpty());
    EXPECT_THAT(logged(), ElementsAre("Failed to load Job Control Service", HasSubstr(lab.stateDirectory())));
    EXPECT_THAT(jobs.get(job), FailsWith(CMPI_RC_ERR_NOT_FOUND));

    // Unlike the job listing, which comes back empty with the reason in the log, the associations
    // return the error to the client.
    EXPECT_THAT(cim.enumerateNames(forVolume), FailsWith(CMPI_RC_ERR_FAILED));
    const Path volume = lun(over).path;
    for (const Path& source : {job, volume}) {
        EXPECT_THAT(cim.associatorNames(source, {.assocClass = forVolume}), FailsWith(CMPI_RC_ERR_FAILED));
        EXPECT_THAT(cim.referenceNames(source, {.assocClass = forVolume}), FailsWith(CMPI_RC_ERR_FAILED));
    }
    const Path link = Path{cim.namespaces().product, forVolume}.with("AffectedElement", volume);
    EXPECT_THAT(cim.get(link.with("AffectingElement", job)), FailsWith(CMPI_RC_ERR_FAILED));
}

using JobAssociations = JobTest;

TEST_F(JobAssociations, EachRelatesOnlyTheJobsOfItsClassKeyAndSystem)
{
    const char* aggr1 = "a1a00000-5c1e-4d02-9b37-000000000002";
    const Path lunJob = addJob(cim, {over, "/vol/db/data"});
    const Path poolJob = addJob(cim, {over, aggr1, "QUARN_ConcretePool"});
    // Each of the next three misses in one respect: the class, the system, or the key itself. None
    // of them may appear in either association.
    addJob(cim, {over, "/vol/db/data", "QUARN_LocalFS"});
    addJob(cim, {.parameter = over, .affectedKey = "/vol/db/data", .system = "beta"});
    addJob(cim, {.parameter = over, .affectedKey = nullptr});

    const Path data = lun("/vol/db/data").path;
    EXPECT_THAT(names(forVolume), SizeIs(1));
    EXPECT_THAT(associatorNames(lunJob, forVolume), ElementsAre(data));
    EXPECT_THAT(associatorNames(data, forVolume), ElementsAre(lunJob));
    EXPECT_THAT(associatorNames(lun("/vol/db/logs").path, forVolume), IsEmpty());

    EXPECT_THAT(names(forPool), SizeIs(1));
    EXPECT_THAT(associatorNames(lunJob, forPool), IsEmpty());
    const std::vector<Path> pools = associatorNames(poolJob, forPool);
    ASSERT_THAT(texts(pools, "InstanceID"), ElementsAre(HasSubstr(aggr1)));
    EXPECT_THAT(associatorNames(pools[0], forPool), ElementsAre(poolJob));
}

TEST_F(JobAssociations, ReadingNeedsBothEndsOnOneSystem)
{
    const Path job = addJob(cim, {over, over});
    const Path link = names(forVolume).at(0);
    // The read checks that both ends exist on one system, not that this job affects the volume:
    // logs is accepted although the job names scratch.
    EXPECT_THAT(cim.get(link.with("AffectedElement", lun("/vol/db/logs").path)), IsOk());

    for (const Path& wrong : {link.with("AffectedElement", lun("/vol/mail/store", "beta").path),
                              link.with("AffectedElement", lun(over).path.with("DeviceID", "gone")),
                              link.with("AffectingElement", job.with("InstanceID", "gone"))})
        EXPECT_THAT(cim.get(wrong),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_JobAffectedStorageVolume Instance not found"));
}

} // namespace
} // namespace quarn::test
