// Each operation that changes something, with the process ended at each exchange with the storage system and
// at each write of the state, as a crash ends it: no destructor and no exit handler runs. A fresh process
// then finds the state whole, with no file left that a store was made in, every job whose path the client
// got, and nothing done that did not happen; the storage system holds the old state, the new one, or one that
// a kept job finishes.
//
// A first run counts the operation's points. Nothing lasting happens between one point and the next, so a
// kill just after one (a reply has come, a statement is written) leaves what a kill just before the next
// leaves. The tests strike the point before each change (a changing request or a write of the state) and the
// last, and of the others the first four, then every fourfold one. QUARN_FAULTS=all strikes every point, and
// prints a table of them at the end.
#include "harness/jobs.h"
#include "harness/model_test.h"
#include "points.h"
#include "wbemquarni/hardware_id_cache.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

namespace {

constexpr int killed = 86;

int gReport = -1; ///< The pipe to the parent, in a child.
std::thread::id gThread;
int gKillAt = 0; ///< The point to end at, from 1; 0 lists each point instead.
bool gArmed = false;
int gPassed = 0;

void report(const std::string& line)
{
    const std::string text = line + "\n";
    if (write(gReport, text.data(), text.size()) < 0)
        _exit(killed + 1);
}

} // namespace

/// Called by the libraries at each point; only the operation's own thread counts.
extern "C" [[gnu::visibility("default")]] void quarnTestPoint(const char* where, const char* what,
                                                              int changes)
{
    if (!gArmed || std::this_thread::get_id() != gThread)
        return;
    ++gPassed;
    const std::string point = std::string(changes ? "change " : "read ") + where + " " + what;
    if (gKillAt == 0)
        report("point " + point);
    if (gPassed == gKillAt) {
        report("killed at " + point);
        _exit(killed);
    }
}

namespace quarn::test {
namespace {

using Lines = std::vector<std::string>;

/// Runs `work` in a forked child with a broker of its own; `arm` starts the count of points, of which the
/// `killAt`th ends it. Gives its report.
Lines inChild(int killAt, const std::function<void(broker::Broker&, const std::function<void()>& arm)>& work)
{
    int pipes[2];
    if (pipe(pipes) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        gReport = pipes[1];
        gThread = std::this_thread::get_id();
        gKillAt = killAt;
        try {
            broker::Broker cim(testOptions());
            work(cim, [] { gArmed = true; });
            gArmed = false;
        } catch (const std::exception& error) {
            report(std::string("threw ") + error.what());
        }
        _exit(0);
    }
    close(pipes[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipes[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(pipes[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Lines lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != text.npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != killed))
        lines.push_back("problem: the child ended with status " + std::to_string(status));
    return lines;
}

std::optional<std::string> after(const Lines& lines, const std::string& prefix)
{
    for (const std::string& line : lines)
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    return std::nullopt;
}

Lines allAfter(const Lines& lines, const std::string& prefix)
{
    Lines found;
    for (const std::string& line : lines)
        if (line.starts_with(prefix))
            found.push_back(line.substr(prefix.size()));
    return found;
}

/// What the fresh process found of the jobs: the path of each, and its state once driven to its end.
struct Job {
    std::string path;
    std::string state;
    std::string error;
};

/// What the fresh process found: the jobs, and the names that the hardware-ID cache keeps.
struct Found {
    std::vector<Job> jobs;
    std::set<std::string> stored;
};

Found foundIn(const Lines& checked)
{
    Found found;
    for (const std::string& line : allAfter(checked, "job ")) {
        const Json job = Json::parse(line);
        found.jobs.push_back({job["path"], job["state"], job["error"]});
    }
    for (const std::string& name : allAfter(checked, "stored "))
        found.stored.insert(name);
    return found;
}

/// What an operation does, and how its outcome shows on the storage system or in the state.
struct Change {
    std::string name;
    /// Runs before the points are counted.
    std::function<void(broker::Broker&, Lab&)> prepare;
    /// Reports "done" once the client has its answer, and "job PATH" for a job it was given.
    std::function<void(broker::Broker&, Lab&)> run;
    /// "old", "new", or what else there is, once the fresh process has driven the jobs to their ends.
    std::function<std::string(Lab&, const Found&)> state;
    /// Lets the storage system's time pass before each look at the jobs.
    std::function<void(Lab&)> elapse = [](Lab&) {};
    /// States between the old and the new that a kill is known to leave, and that nothing mends yet.
    std::set<std::string> knownGaps = {};
};

void PrintTo(const Change& change, std::ostream* stream)
{
    *stream << change.name;
}

Path own(broker::Broker& cim, const std::string& className, std::string_view property,
         const std::string& wanted)
{
    for (Instance& object : must(cim.enumerate(className)))
        if (text(object, property) == wanted)
            return object.path;
    throw std::runtime_error(className + " " + wanted + " not found");
}

void answered(const broker::Status& status)
{
    report(status.ok() ? "done" : "failed " + status.message);
}

void answered(const Response<broker::MethodResult>& result)
{
    if (result.ok() && result.value.out.has("Job"))
        report("job " + toText(result.value.out["Job"].path()));
    const bool completed = result.ok() && result.value.returned == Value(uint32_t{0});
    report(completed ? "done" : "failed " + result.message + " " + toText(result.value.returned));
}

std::string oldOrNew(bool isOld, bool isNew, const std::string& otherwise)
{
    return isOld && !isNew ? "old" : isNew && !isOld ? "new" : otherwise;
}

Json group(Lab& lab, const std::string& name)
{
    const Json found = lab.read("alpha", "igroups", {{"initiator-group-name", name}});
    return found.empty() ? Json() : found[0];
}

std::set<std::string> cachedHardwareIds()
{
    QUARNStatus status{1, nullptr};
    HWIDCACHE cache = HardwareIDCache_load(&status);
    if (checkStatus(&status))
        report(std::string("problem: the hardware-ID cache does not load: ") + status.mErrString);
    clearQUARNStatus(&status);
    std::set<std::string> names;
    for (VRKListIter at = VRKList_getFirst(cache); at; at = VRKList_getNext(cache, at))
        names.insert(static_cast<const CachedHardwareID*>(VRKList_getElement(at))->mName);
    HardwareIDCache_release(cache);
    return names;
}

/// Lists the hardware IDs as a client does, and reports the cached ones that this took for added to a group,
/// and what the cache keeps after it: a cached ID in a group would come back as one once it left the group.
void lookAtHardwareIds(broker::Broker& cim)
{
    const std::set<std::string> before = cachedHardwareIds();
    std::set<std::string> listed;
    for (const Instance& id : must(cim.enumerate("QUARN_StorageHardwareID")))
        if (!listed.insert(toText(id.path)).second)
            report("problem: a hardware ID is listed twice: " + toText(id.path));
    const std::set<std::string> kept = cachedHardwareIds();
    for (const std::string& name : before)
        report((kept.contains(name) ? "stored " : "settled ") + name);
    for (const std::string& name : kept)
        if (!before.contains(name))
            report("problem: listing the hardware IDs cached " + name);
}

const std::string legacyUuid = "a1a00000-5c1e-4d02-9b37-000000000003";
const std::string newHost = "iqn.2024-01.kill:host";
const std::string otherHost = "iqn.2024-01.kill:other";
const std::string cloneOfLogs = "7:/vol/db/logs-copy:a1b00000-5c1e-4d02-9b37-000000000002";

const ImplementationLibrary hardwareIds(broker::Broker& cim)
{
    return {cim, "libstoragehardwareidmanagementservicecore.so"};
}

Response<broker::MethodResult> invokeService(broker::Broker& cim, const std::string& method,
                                             const broker::NamedValues& in)
{
    const ImplementationLibrary service = hardwareIds(cim);
    return service.invoke(must(service.names("alpha")).at(0), method, in);
}

Response<broker::MethodResult> createHost(broker::Broker& cim, const std::string& name = newHost)
{
    return invokeService(cim, "CreateStorageHardwareID", {{"IDType", uint16_t{5}}, {"StorageID", name}});
}

/// As a list of the paths' texts.
Value hostPath(broker::Broker& cim, const std::string& name)
{
    return Value::array(CMPI_string, {Value(toText(own(cim, "QUARN_StorageHardwareID", "StorageID", name)))});
}

Response<broker::MethodResult> makeGroup(broker::Broker& cim)
{
    return invokeService(cim, "CreateHardwareIDCollection",
                         {{"ElementName", "kill-hosts"}, {"HardwareIDs", hostPath(cim, newHost)}});
}

/// Read until it ends, as a client waiting for it would.
void follow(broker::Broker& cim, const Path& job)
{
    const ImplementationLibrary jobs(cim, "libconcretejobcore.so");
    for (int read = 0; read < 10 && text(must(jobs.get(job)), "JobState") == "4"; ++read) {
    }
    report("done");
}

Response<broker::MethodResult> askToDeleteLegacy(broker::Broker& cim)
{
    const ImplementationLibrary fileSystems(cim, "liblocalfilesystemcore.so");
    Path fileSystem;
    for (const Path& path : must(fileSystems.names("alpha")))
        if (text(path, "Name") == legacyUuid)
            fileSystem = path;
    const Path service = must(cim.enumerateNames("QUARN_FSConfigurationService")).at(0);
    return cim.invoke(service, "DeleteFileSystem", {{"TheFileSystem", fileSystem}});
}

void deleteLegacy(broker::Broker& cim, Lab&)
{
    const auto result = askToDeleteLegacy(cim);
    if (result.ok() && result.value.out.has("Job"))
        report("job " + toText(result.value.out["Job"].path()));
    report(result.ok() && result.value.returned == Value(uint32_t{4096}) ? "done" : "failed");
}

std::string deletionState(Lab& lab, const Found&)
{
    const Json volume = lab.read("alpha", "volumes", {{"name", "legacy"}});
    const bool waits = !lab.read("alpha", "offline-requests", {{"volume", "legacy"}}).empty();
    return oldOrNew(!volume.empty() && volume[0]["state"] == "online" && !waits, volume.empty(),
                    "offline, or going");
}

/// The wait of the volume's offline request for the volume to be out of use runs out. The job's own look may
/// end it first.
void deadlinePasses(Lab& lab)
{
    const Json request = {{"volume", "legacy"}};
    try {
        lab.update("alpha", "offline-requests", request, {{"deadline", 0}});
    } catch (const std::runtime_error&) {
        if (!lab.read("alpha", "offline-requests", request).empty())
            throw;
    }
}

/// Where the clone job of the lab stands: its new LUN is there once it is done.
std::string cloneState(Lab& lab, const Found& found)
{
    const std::vector<Job>& jobs = found.jobs;
    if (jobs.size() != 1)
        return std::to_string(jobs.size()) + " jobs";
    const bool made = !lab.read("alpha", "luns", {{"path", "/vol/db/logs-copy"}}).empty();
    return oldOrNew(!made, made && jobs[0].state == "7",
                    "the LUN is there, but its job reads " + jobs[0].state);
}

std::vector<Change> changes()
{
    const auto nothing = [](broker::Broker&, Lab&) {};
    return {
        {"DeleteFileSystem", nothing, deleteLegacy, deletionState, deadlinePasses},
        // The storage system takes the volume offline, but the client hears nothing of it.
        {"DeleteFileSystem reply lost",
         [](broker::Broker&, Lab& lab) {
             lab.fail({.request = "volume-offline", .times = 1, .how = Close{}});
         },
         deleteLegacy, deletionState, deadlinePasses},
        {"deletion job",
         [](broker::Broker& cim, Lab& lab) {
             report("job " + toText(must(askToDeleteLegacy(cim)).out["Job"].path()));
             deadlinePasses(lab);
         },
         [](broker::Broker& cim, Lab&) {
             follow(cim, must(ImplementationLibrary(cim, "libconcretejobcore.so").names("")).at(0));
         },
         [](Lab& lab, const Found& found) -> std::string {
             const std::string volume = deletionState(lab, found);
             if (found.jobs.size() != 1)
                 return std::to_string(found.jobs.size()) + " jobs";
             return volume == "new" && found.jobs[0].state == "7"
                        ? "new"
                        : "the volume is " + volume + ", its job reads " + found.jobs[0].state;
         },
         deadlinePasses},
        {"controller rename", nothing,
         [](broker::Broker& cim, Lab&) {
             Instance changed = must(cim.get(own(cim, "QUARN_ProtocolController", "Name", "web-hosts")));
             changed.properties.set("ElementName", "Web farm");
             answered(cim.modify(changed, {"ElementName"}));
         },
         [](Lab& lab, const Found&) {
             const Json alias = group(lab, "web-hosts").value("alias", Json());
             return oldOrNew(alias.is_null(), alias == "Web farm", alias.dump());
         }},
        {"controller deletion", nothing,
         [](broker::Broker& cim, Lab&) {
             answered(cim.remove(own(cim, "QUARN_ProtocolController", "Name", "standby-hosts")));
         },
         [](Lab& lab, const Found&) { return group(lab, "standby-hosts").is_null() ? "new" : "old"; }},
        {"volume rename", nothing,
         [](broker::Broker& cim, Lab&) {
             const ImplementationLibrary volumes(cim, "libstoragevolumecore.so");
             for (Instance lun : must(volumes.instances("alpha")))
                 if (text(lun, "ElementName") == "/vol/db/data") {
                     lun.properties.set("ElementName", "renamed");
                     answered(volumes.modify(lun, {"ElementName"}));
                 }
         },
         [](Lab& lab, const Found&) {
             return oldOrNew(!lab.read("alpha", "luns", {{"path", "/vol/db/data"}}).empty(),
                             !lab.read("alpha", "luns", {{"path", "/vol/db/renamed"}}).empty(), "neither");
         }},
        {"hardware ID creation", nothing, [](broker::Broker& cim, Lab&) { answered(createHost(cim)); },
         [](Lab&, const Found& found) { return found.stored.contains(newHost) ? "new" : "old"; }},
        {"hardware ID deletion", [](broker::Broker& cim, Lab&) { must(createHost(cim)); },
         [](broker::Broker& cim, Lab&) {
             answered(
                 invokeService(cim, "DeleteStorageHardwareID",
                               {{"HardwareID", own(cim, "QUARN_StorageHardwareID", "StorageID", newHost)}}));
         },
         [](Lab&, const Found& found) { return found.stored.contains(newHost) ? "old" : "new"; }},
        {"initiator group creation",
         [](broker::Broker& cim, Lab&) { must(createHost(cim)); },
         [](broker::Broker& cim, Lab&) { answered(makeGroup(cim)); },
         [](Lab& lab, const Found& found) -> std::string {
             const Json made = group(lab, "kill-hosts");
             const bool stored = found.stored.contains(newHost);
             if (made.is_null())
                 return stored ? "old" : "the ID is lost";
             const std::string members = made["initiators"].dump();
             return !stored && made["initiators"] == Json({newHost})
                        ? "new"
                        : "a group of " + members + (stored ? ", the ID still stored" : "");
         },
         [](Lab&) {},
         // Cut between the group's creation and the first adding, the group stays, empty, and the ID cached.
         {"a group of [], the ID still stored"}},
        {"initiator group addition",
         [](broker::Broker& cim, Lab&) {
             must(createHost(cim));
             must(makeGroup(cim));
             must(createHost(cim, otherHost));
         },
         [](broker::Broker& cim, Lab&) {
             const ImplementationLibrary collections(cim, "libhardwareidcollectioncore.so");
             Path killHosts;
             for (const Path& path : must(collections.names("alpha")))
                 if (toText(path).find("kill-hosts") != std::string::npos)
                     killHosts = path;
             answered(invokeService(cim, "AddHardwareIDsToCollection",
                                    {{"Collection", killHosts}, {"HardwareIDs", hostPath(cim, otherHost)}}));
         },
         [](Lab& lab, const Found& found) {
             const Json members = group(lab, "kill-hosts")["initiators"];
             const bool stored = found.stored.contains(otherHost);
             return oldOrNew(members.size() == 1 && stored, members.size() == 2 && !stored,
                             members.dump() + (stored ? ", the ID still stored" : ""));
         }},
        {"cache start and stop", nothing,
         [](broker::Broker& cim, Lab&) {
             const Path service = must(cim.enumerateNames("QUARN_CacheService")).at(0);
             answered(cim.invoke(service, "StartService"));
             answered(cim.invoke(service, "StopService"));
         },
         // It keeps nothing beyond the process.
         [](Lab&, const Found&) { return "new"; }},
        {"job progress",
         [](broker::Broker& cim, Lab&) { report("job " + toText(addJob(cim, {cloneOfLogs.c_str()}))); },
         [](broker::Broker& cim, Lab&) {
             follow(cim, must(ImplementationLibrary(cim, "libconcretejobcore.so").names("")).at(0));
         },
         cloneState},
        {"clearing a failed clone",
         [](broker::Broker& cim, Lab& lab) {
             lab.update("alpha", "clones", {{"clone-op-id", 7}}, {{"step", 60}, {"reason", "No space left"}});
             report("job " + toText(addJob(cim, {cloneOfLogs.c_str()})));
         },
         [](broker::Broker& cim, Lab&) {
             follow(cim, must(ImplementationLibrary(cim, "libconcretejobcore.so").names("")).at(0));
         },
         [](Lab& lab, const Found& found) {
             const std::vector<Job>& jobs = found.jobs;
             if (jobs.size() != 1)
                 return std::to_string(jobs.size()) + " jobs";
             const bool cleared = lab.read("alpha", "clones", {{"clone-op-id", 7}}).empty();
             // A kill between the clearing and the record of its end loses the reason, not the error.
             const bool ended = jobs[0].state == "10";
             return oldOrNew(!cleared, cleared && ended,
                             "cleared, but its job reads " + jobs[0].state + " " + jobs[0].error);
         }},
    };
}

/// Of each operation: how many points, and the outcomes of the runs that ended at one.
struct Tally {
    int points = 0;
    std::map<std::string, int> outcomes;
};

std::map<std::string, Tally>& tallies()
{
    static std::map<std::string, Tally> kept;
    return kept;
}

class Kills : public testing::TestWithParam<Change> {
protected:
    static void TearDownTestSuite()
    {
        std::printf("\n%-26s %6s %6s %6s %6s %6s %6s %6s\n", "operation", "points", "struck", "old", "new",
                    "by job", "by read", "gap");
        for (const auto& [name, tally] : tallies()) {
            const auto count = [&](const char* outcome) {
                const auto found = tally.outcomes.find(outcome);
                return found == tally.outcomes.end() ? 0 : found->second;
            };
            int struck = 0;
            for (const auto& [outcome, times] : tally.outcomes)
                struck += times;
            std::printf("%-26s %6d %6d %6d %6d %6d %6d %6d\n", name.c_str(), tally.points, struck,
                        count("old"), count("new"), count("finished by a kept job"),
                        count("finished by a later read"), count("known gap"));
        }
    }

    /// Runs the operation on the lab as its file has it, with no state, ended at that point or at none.
    Lines run(int killAt)
    {
        if (!mLab) {
            mLab = std::make_unique<Lab>();
            mLab->configure({.extra = "[jobs]\npoll = 86400"});
        }
        mLab->reset();
        for (const auto& entry : std::filesystem::directory_iterator(mLab->stateDirectory()))
            std::filesystem::remove_all(entry.path());
        const Change& change = GetParam();
        return inChild(killAt, [&](broker::Broker& cim, const std::function<void()>& arm) {
            change.prepare(cim, *mLab);
            arm();
            change.run(cim, *mLab);
        });
    }

    /// From a fresh process: the stores are whole, the jobs given out are there, and each kept job is
    /// carried to its end, as a later provider process carries it.
    Lines check(const Lines& run)
    {
        return inChild(0, [&](broker::Broker& cim, const std::function<void()>&) {
            for (const auto& entry : std::filesystem::directory_iterator(mLab->stateDirectory())) {
                if (entry.path().extension() != ".db")
                    continue;
                sqlite3* store = nullptr;
                sqlite3_open_v2(entry.path().c_str(), &store, SQLITE_OPEN_READWRITE, nullptr);
                sqlite3_stmt* query = nullptr;
                sqlite3_prepare_v2(store, "PRAGMA integrity_check", -1, &query, nullptr);
                const bool whole =
                    sqlite3_step(query) == SQLITE_ROW &&
                    std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) == "ok";
                sqlite3_finalize(query);
                sqlite3_close(store);
                if (!whole)
                    report("problem: " + entry.path().filename().string() + " fails its integrity check");
            }
            const ImplementationLibrary jobs(cim, "libconcretejobcore.so");
            for (const Path& path : must(jobs.names(""))) {
                Instance job = must(jobs.get(path));
                if (text(job, "JobState") == "4")
                    report("unfinished " + toText(path));
                // Each reading takes the job a step further, unless the service's thread, which takes up the
                // jobs of earlier processes, is at it.
                for (int reading = 0; reading < 200 && text(job, "JobState") == "4"; ++reading) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    GetParam().elapse(*mLab);
                    job = must(jobs.get(path));
                }
                report("job " + Json{{"path", toText(path)},
                                     {"state", text(job, "JobState")},
                                     {"error", text(job, "ErrorDescription")}}
                                    .dump());
            }
            for (const std::string& given : allAfter(run, "job ")) {
                if (!jobs.get(parsePath(given, cim.schema())).ok())
                    report("problem: the job given out is gone: " + given);
            }
            lookAtHardwareIds(cim);
            for (const auto& entry : std::filesystem::directory_iterator(mLab->stateDirectory())) {
                const std::string name = entry.path().filename().string();
                const size_t made = name.find(".db.");
                if (made == name.npos)
                    continue;
                // One killed between the linking of the store and the removal of this name is the store.
                std::error_code error;
                if (!std::filesystem::equivalent(
                        entry.path(), entry.path().parent_path() / name.substr(0, made + 3), error))
                    report("problem: a file that a store was made in is left: " + name);
            }
        });
    }

    std::unique_ptr<Lab> mLab;
};

TEST_P(Kills, LeaveTheOldStateTheNewOneOrAJobThatFinishesIt)
{
    const Change& change = GetParam();
    const Lines points = allAfter(run(0), "point ");
    ASSERT_FALSE(points.empty()) << "the operation passes no point";
    const auto beforeChange = [](const std::string& point) {
        return point.starts_with("change send ") || point.starts_with("change write ");
    };
    std::vector<int> struck;
    for (int point = 1, read = 1; point <= std::ssize(points); ++point) {
        if (sweepsAll() || beforeChange(points[point - 1]) || point == std::ssize(points) || point == read)
            struck.push_back(point);
        if (point == read)
            read = nextPoint(read);
    }
    struck.push_back(0); // And one run to its end.

    Tally& tally = tallies()[change.name];
    tally.points = static_cast<int>(points.size());
    for (const int point : struck) {
        const std::string where = point == 0 ? "nowhere" : points[point - 1];
        SCOPED_TRACE(change.name + ", killed at point " + std::to_string(point) + ", " + where);
        const Lines ran = run(point);
        for (const std::string& line : ran)
            EXPECT_FALSE(line.starts_with("threw") || line.starts_with("problem")) << line;
        if (point != 0) {
            EXPECT_EQ(after(ran, "killed at "), where) << "the operation took another way";
        }
        const Lines checked = check(ran);
        for (const std::string& line : checked)
            EXPECT_FALSE(line.starts_with("problem") || line.starts_with("threw")) << line;
        const Found found = foundIn(checked);
        const std::string state = change.state(*mLab, found);
        const bool known = change.knownGaps.contains(state) && point != 0;
        EXPECT_TRUE(state == "old" || state == "new" || known) << state;
        if (after(ran, "done")) {
            EXPECT_EQ(state, "new") << "the client was told it was done";
        }
        for (const Job& job : found.jobs) {
            EXPECT_NE(job.state, "4") << job.path << " never finishes";
            if (job.state == "7") {
                EXPECT_EQ(state, "new") << job.path << " reads as done";
            }
        }
        if (point == 0) {
            EXPECT_EQ(state, "new") << "nothing was killed";
        } else {
            ++tally.outcomes[known                                             ? "known gap"
                             : state == "new" && after(checked, "unfinished ") ? "finished by a kept job"
                             : state == "new" && after(checked, "settled ")    ? "finished by a later read"
                                                                               : state];
        }
    }
    std::printf("%s: %zu kill points, %zu struck;", change.name.c_str(), points.size(), struck.size() - 1);
    for (const auto& [outcome, count] : tally.outcomes)
        std::printf(" %s %d;", outcome.c_str(), count);
    std::printf("\n");
}

std::string changeName(const testing::TestParamInfo<Change>& change)
{
    std::string name = change.param.name;
    std::ranges::replace(name, ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Kill, Kills, testing::ValuesIn(changes()), changeName);

} // namespace
} // namespace quarn::test
