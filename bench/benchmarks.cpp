// The whole road, from a request to the broker to the simulator and back. See docs/performance.md.
#include "broker/convert.h"
#include "cmpikit/instances.h"
#include "expect.h"
#include "measure.h"
#include "support/request_scope.h"
#include "table.h"

#include <nlohmann/json.hpp>

#include <future>
#include <iostream>

namespace quarn::bench {
namespace {

using namespace std::chrono_literals;
using benchmark::State;
using broker::Path;
using test::GeneratedLab;

// A plain pointer is enough for these two names, since they are only passed as ordinary arguments
// and never as template arguments.
constexpr const char* logicalDisk = "QUARN_LogicalDisk";
constexpr const char* mapping = "QUARN_ProtocolControllerForUnit";

/// Three properties that every storage extent has.
const broker::PropertyList threeProperties{"ElementName", "BlockSize", "NumberOfBlocks"};

// One generated lab with a broker of its own, built anew by each benchmark function. The methods
// throw when an answer is not the expected one, so a round that returns has done its full work.
struct Site {
    explicit Site(const GeneratedLab& size, const broker::Dialect& dialect = broker::openPegasus)
        : lab(size), cim(withDialect(dialect))
    {
    }

    // Static, because it runs in the initialiser of `cim`, before there is a broker. It changes
    // nothing but the dialect of the shared options.
    static broker::Options withDialect(const broker::Dialect& dialect)
    {
        broker::Options options = brokerOptions();
        options.dialect = dialect;
        return options;
    }

    std::vector<Path> names(const char* className) { return valueOf(cim.enumerateNames(className)); }

    /// Like a CIM server, it passes each instance on and keeps none.
    void enumerate(const char* className, int64_t expected, CMPIrc outcome = CMPI_RC_OK,
                   const broker::PropertyList& properties = {})
    {
        size_t count = 0;
        // The status is compared before the count, so that a failure is reported with its own text
        // and not as a wrong number of objects. An expected failure still has its count checked:
        // the instances of the systems that did answer must have arrived.
        const broker::Status status =
            cim.forEachInstance({"", className}, properties, [&](const auto&) { ++count; });
        if (status.code != outcome)
            throw std::runtime_error(toText(status));
        expectCount(count, expected);
    }

    /// The same for a class that has no provider of its own, with the steps that one would take.
    void enumerateLibrary(const char* className, const char* library, int64_t expected,
                          const broker::PropertyList& properties = {})
    {
        // The scope is opened first, and so covers the making of the class path as well as the
        // call. The path names the product's namespace, which `enumerate` leaves empty.
        const auto request = [&](const broker::Call& call, const CMPIResult* result) {
            const RequestScope scope;
            const CMPIObjectPath* classPath = broker::toCmpi(Path{cim.namespaces().product, className});
            return enumerateInstances(call.broker, call.context, result, classPath, 1, properties.toCmpi(),
                                      library);
        };
        expectCount(valueOf(cim.withResult(broker::Delivery::Instances, request)).size(), expected);
    }

    /// `count` reads, spread over the paths. Those with another `offset` are of other objects.
    void read(const std::vector<Path>& paths, size_t count, size_t offset = 0)
    {
        // Steps of eight leave room for the offsets 0 to 7. With 10,000 paths, offset 3 reads 3,
        // 11, 19 and so on, and stays on its own objects after it wraps around, because 10,000 is
        // a multiple of 8. The list must not be empty, since its size is the divisor.
        for (size_t i = 0; i < count; ++i)
            expectOk(cim.get(paths[(i * 8 + offset) % paths.size()]));
    }

    // Declared before `cim`, so that it is built first and outlives the broker.
    test::Lab lab;
    broker::Broker cim;
};

int argumentOf(const State& state)
{
    // Every benchmark here is registered with single arguments, so index 0 is the only one. The
    // largest is 100,000, which fits an int.
    return static_cast<int>(state.range(0));
}

// The argument is the number of LUNs, and each has to come back as one instance. The volumes stay
// at 100, so that only the LUNs grow.
void enumerateStorageVolumes(State& state, const broker::Dialect& dialect,
                             const broker::PropertyList& properties)
{
    Site site({.volumes = 100, .luns = argumentOf(state)}, dialect);
    const auto enumerate = [&](int) {
        site.enumerateLibrary("QUARN_StorageVolume", "libstoragevolumecore.so", argumentOf(state),
                              properties);
    };
    measure(state, site.lab, {enumerate});
}

// Here the argument is the number of volumes, and one disk is expected for each.
void enumerateLogicalDisks(State& state, const broker::Dialect& dialect,
                           const broker::PropertyList& properties)
{
    Site site({.volumes = argumentOf(state)}, dialect);
    measure(state, site.lab,
            {[&](int) { site.enumerate(logicalDisk, argumentOf(state), CMPI_RC_OK, properties); }});
}

/// The same enumerations with a list of three properties, and on the server that filters each instance.
template <void (*enumerate)(State&, const broker::Dialect&, const broker::PropertyList&),
          const broker::Dialect& dialect, bool narrowed>
void enumerateWith(State& state)
{
    // The conditional yields a temporary list that lives until the call returns. The lambdas
    // inside may therefore hold a reference to it through all the rounds.
    enumerate(state, dialect, narrowed ? threeProperties : broker::PropertyList{});
}

// These lists are named objects at namespace scope because they are bound to a reference template
// parameter, which cannot take a temporary.
const broker::PropertyList allProperties;
const broker::PropertyList settingProperties{"ManagedElement", "SettingData", "IsPending"};
const broker::PropertyList basedOnProperties{"Antecedent", "Dependent", "OrderIndex"};

/// The associations of the LUNs that read them with details, and one listing of them for each volume.
template <const char* className, const broker::PropertyList& properties = allProperties>
void enumerateLunAssociations(State& state)
{
    Site site({.volumes = 100, .luns = argumentOf(state)});
    measure(state, site.lab,
            {[&](int) { site.enumerate(className, argumentOf(state), CMPI_RC_OK, properties); }});
}

// Arrays and not pointers, since a template argument may not point to a string literal. An array
// with static storage has an address that may be used.
constexpr char volumeSettingData[] = "QUARN_VolumeSettingData";
constexpr char volumeBasedOnVarnVol[] = "QUARN_VolumeBasedOnVarnVol";

void enumerateCachedLogicalDisks(State& state)
{
    Site site({.volumes = argumentOf(state)});
    // The service is started once, before `measure`, so that the warm-up and all timed rounds run
    // with it on. Its start and stop are in no figure.
    const Path service = site.names("QUARN_CacheService").at(0);
    expectOk(site.cim.invoke(service, "StartService"));
    measure(state, site.lab, {[&](int) { site.enumerate(logicalDisk, argumentOf(state)); }});
    expectOk(site.cim.invoke(service, "StopService"));
}

// The paths are listed once and outside the rounds, which then consist of reads alone. Among
// 10,000 disks the 1,000 reads go to 1,000 different ones. Among 100 they go round 25 disks, 40
// times each, as steps of eight return to the first after 200.
void read1000LogicalDisks(State& state)
{
    Site site({.volumes = argumentOf(state)});
    const std::vector<Path> disks = site.names(logicalDisk);
    measure(state, site.lab, {[&](int) { site.read(disks, 1000); }});
}

// The total stays at 8,000 reads whatever the number of threads: one thread makes them all, eight
// make 1,000 each. The thread's number is the offset, so thread 7 reads 7, 15, 23 and on to 7,999,
// and no two threads share a disk. The thread count has to divide 8,000 and be at most 8 for this.
void read8000LogicalDisks(State& state)
{
    Site site({.volumes = 10'000});
    const std::vector<Path> disks = site.names(logicalDisk);
    const auto read = [&](int thread) {
        site.read(disks, static_cast<size_t>(8000 / argumentOf(state)), static_cast<size_t>(thread));
    };
    measure(state, site.lab, {.run = read, .threads = argumentOf(state)});
}

void statisticsOverHttps(State& state)
{
    Site site({.volumes = 10, .luns = argumentOf(state), .https = true});
    const auto enumerate = [&](int) {
        site.enumerateLibrary("QUARN_StorageVolumeStats", "libstoragevolumestatscore.so", argumentOf(state));
    };
    measure(state, site.lab, {enumerate});
}

/// The argument is the number of LUNs that are mapped, out of ten times as many.
template <class Traverse>
void traverseFromController(State& state, Traverse traverse)
{
    // With 100 mapped LUNs the lab holds 1,000. An answer that included unmapped ones would fail
    // the count below.
    Site site({.volumes = 100, .luns = 10 * argumentOf(state), .mapped = argumentOf(state)});
    const Path controller = site.names("QUARN_ProtocolController").at(0);
    measure(state, site.lab,
            {[&](int) { expectCount(valueOf(traverse(site.cim, controller)).size(), argumentOf(state)); }});
}

// Asks for the paths alone, so the difference from `volumesOfController` is the cost of the
// instances.
void volumeNamesOfController(State& state)
{
    traverseFromController(state, [](broker::Broker& cim, const Path& controller) {
        return cim.associatorNames(controller, {.assocClass = mapping});
    });
}

void volumesOfController(State& state)
{
    traverseFromController(state, [](broker::Broker& cim, const Path& controller) {
        return cim.associators(controller, {.assocClass = mapping});
    });
}

void volumesOfControllerNarrowed(State& state)
{
    traverseFromController(state, [](broker::Broker& cim, const Path& controller) {
        return cim.associators(controller, {.assocClass = mapping}, threeProperties);
    });
}

// `references` returns the associations themselves, so the class is given as the result class and
// not as the association to cross.
void mappingsOfController(State& state)
{
    traverseFromController(state, [](broker::Broker& cim, const Path& controller) {
        return cim.references(controller, {.resultClass = mapping});
    });
}

/// A hundred LUNs to each controller. One mapping changes before each poll, which has to report it.
void pollMappings(State& state)
{
    // LUN 1234 goes to group host12 under the path /vol/vol34/lun1234 with the id 34. A group is
    // inserted at each multiple of 100, before the first map that names it, and the ids 0 to 99
    // are unique within it.
    Site site({.volumes = 100, .luns = argumentOf(state)});
    for (int i = 0; i < argumentOf(state); ++i) {
        const std::string group = "host" + std::to_string(i / 100);
        if (i % 100 == 0)
            site.lab.insert("system1", "igroups",
                            {{"initiator-group-name", group}, {"initiator-group-type", "fcp"}});
        const std::string lun = "/vol/vol" + std::to_string(i % 100) + "/lun" + std::to_string(i);
        site.lab.insert("system1", "lun-maps",
                        {{"initiator-group-name", group}, {"path", lun}, {"lun-id", i % 100}});
    }
    // Subscribed once and after all the mappings are in place, so that neither the set-up nor the
    // subscription falls into a round.
    expectOk(site.cim.subscribe(mapping));
    site.cim.settle(5min);

    // Kept outside the lambda, so that the value flips from round to round: true, false, true.
    // Writing the same value twice would change nothing, and the poll would find no indication to
    // count.
    bool readOnly = false;
    const auto change = [&] {
        site.lab.update("system1", "luns", {{"path", "/vol/vol0/lun0"}},
                        {{"read-only", readOnly = !readOnly}});
        // The simulator renders its listings anew after a change. The floor would be spared that.
        expectOk(site.cim.enumerate(mapping));
    };
    // Virtual time moves on by one interval, so the round takes as long as the work and not ten
    // seconds. A missed report and a doubled one both fail the count.
    const auto poll = [&](int) {
        site.cim.advance(pollInterval);
        expectCount(site.cim.takeIndications().size(), 1);
    };
    // The listing made in `change` stays out of the floor too, because the lab's record of
    // requests is cleared after `prepare`.
    measure(state, site.lab, {.run = poll, .prepare = change});
}

/// Sixteen storage systems, of which the first `silent` never answer.
struct Outage : Site {
    static constexpr int systems = 16;
    static constexpr int disksOnEach = 100;
    // Serves both as the lab's request time-out and as that of the bare clients, so that work and
    // floor wait equally long for a silent system.
    static constexpr std::chrono::milliseconds timeout = 1s;

    // The systems are numbered from 1, so two silent ones are system1 and system2. The members are
    // initialised before this body runs, which is what lets `disks` be listed while all systems
    // still answer.
    explicit Outage(int silentSystems)
        : Site({.systems = systems, .volumes = disksOnEach}), silent(silentSystems)
    {
        for (int i = 1; i <= silent; ++i)
            lab.fail({.system = "system" + std::to_string(i), .how = test::Silent{}});
    }

    /// New settings end the hold-off, so that each round meets the silence afresh. They also close the
    /// connections.
    void forgetSilence()
    {
        lab.configure({.requestTimeout = std::chrono::duration<double>(timeout).count()});
    }

    // With one silent system, 15 times 100 disks are expected together with a failure. With none,
    // it is 1,600 and success.
    void enumerateDisks()
    {
        enumerate(logicalDisk, int64_t{systems - silent} * disksOnEach,
                  silent ? CMPI_RC_ERR_FAILED : CMPI_RC_OK);
    }

    const int silent;
    const std::vector<Path> disks = names(logicalDisk); ///< Listed before the silence begins.
};

// The time-out has to be passed on: without one, the bare clients would treat the silence as an
// error instead of giving up on it.
void enumerate16Systems(State& state)
{
    Outage site(argumentOf(state));
    measure(state, site.lab,
            {.run = [&](int) { site.enumerateDisks(); },
             .prepare = [&] { site.forgetSilence(); },
             .timeout = Outage::timeout});
}

/// The reads are made while an enumeration waits for the silent system.
void read1000From15Systems(State& state)
{
    Outage site(argumentOf(state));
    // Leaves out the first 100 disks, which have to be those of system1, the one that may be
    // silent. They are left out for the argument 0 as well, so that both cases read the same
    // 1,500.
    const std::vector<Path> others(site.disks.begin() + Outage::disksOnEach, site.disks.end());
    // Declared after `site`, and so destroyed before it. The destructor of a future from
    // `std::async` waits for its task, which therefore never outlives the site it uses.
    std::future<void> enumeration;
    const auto startEnumeration = [&] {
        // The future is not valid before the first round. Later on, `get` ends the enumeration of
        // the round before and rethrows its error, and only then are the settings renewed.
        if (enumeration.valid())
            enumeration.get();
        site.forgetSilence();
        site.read(others, 1000); // Opens the connections again.
        enumeration = std::async(std::launch::async, [&] { site.enumerateDisks(); });
        // A tenth of the time-out, 100 ms, lets the enumeration get as far as the silent system,
        // and leaves most of the second for the reads. With no silent system the enumeration is
        // waited for, so that the reads run alone.
        if (site.silent)
            enumeration.wait_for(Outage::timeout / 10);
        else
            enumeration.wait();
    };
    measure(state, site.lab,
            {.run = [&](int) { site.read(others, 1000); },
             .prepare = startEnumeration,
             .timeout = Outage::timeout});
    // Collects the enumeration of the last round. `measure` has called `prepare` at least once,
    // for the warm-up, so the future is valid.
    enumeration.get();
}

// The number of rounds is fixed, so the library does not search for one. Manual time makes it use
// what `measure` sets for each iteration, which leaves out the preparation and the floor's replay.
// Each argument becomes a run of its own.
void add(const char* name, void (*function)(State&), int rounds, const char* argumentName,
         std::initializer_list<int> arguments)
{
    auto* family = benchmark::RegisterBenchmark(name, function);
    family->Iterations(rounds)->UseManualTime()->Unit(benchmark::kMillisecond)->ArgName(argumentName);
    for (const int argument : arguments)
        family->Arg(argument);
}

// What an argument means is settled by the function that reads it; the label given here only names
// it in the output.
void addAll()
{
    using broker::openPegasus, broker::sfcb;
    add("Enumerate storage volumes", enumerateWith<enumerateStorageVolumes, openPegasus, false>, 15, "of",
        {1'000, 10'000, 100'000});
    add("Enumerate storage volumes, 3 properties", enumerateWith<enumerateStorageVolumes, openPegasus, true>,
        15, "of", {10'000});
    add("Enumerate storage volumes, filtering server", enumerateWith<enumerateStorageVolumes, sfcb, false>,
        15, "of", {10'000});
    add("The same, 3 properties", enumerateWith<enumerateStorageVolumes, sfcb, true>, 15, "of", {10'000});
    add("Enumerate logical disks", enumerateWith<enumerateLogicalDisks, openPegasus, false>, 15, "of",
        {1'000, 10'000, 100'000});
    add("Enumerate logical disks, 3 properties", enumerateWith<enumerateLogicalDisks, openPegasus, true>, 15,
        "of", {10'000});
    add("Enumerate logical disks, filtering server", enumerateWith<enumerateLogicalDisks, sfcb, false>, 15,
        "of", {10'000});
    // The space at the end keeps this name distinct from that of the storage volumes above.
    add("The same, 3 properties ", enumerateWith<enumerateLogicalDisks, sfcb, true>, 15, "of", {10'000});
    add("Enumerate volume settings' links", enumerateLunAssociations<volumeSettingData>, 15, "of", {10'000});
    add("Enumerate volume settings' links, 3 properties",
        enumerateLunAssociations<volumeSettingData, settingProperties>, 15, "of", {10'000});
    add("Enumerate volumes' links to VarnVols", enumerateLunAssociations<volumeBasedOnVarnVol>, 15, "of",
        {10'000});
    add("Enumerate links to VarnVols, 3 properties",
        enumerateLunAssociations<volumeBasedOnVarnVol, basedOnProperties>, 15, "of", {10'000});
    add("Enumerate cached logical disks", enumerateCachedLogicalDisks, 15, "of", {10'000});
    add("Read 1,000 logical disks", read1000LogicalDisks, 15, "among", {100, 10'000});
    // The threads are an ordinary argument here. The library calls the function on one thread, and
    // `onThreads` spreads the work.
    add("Read 8,000 logical disks", read8000LogicalDisks, 5, "threads", {1, 8});
    add("Statistics over HTTPS", statisticsOverHttps, 7, "luns", {1'000});
    add("Volume names of a controller", volumeNamesOfController, 15, "mapped", {100, 1'000});
    add("Volumes of a controller", volumesOfController, 15, "mapped", {100, 1'000});
    add("Volumes of a controller, 3 properties", volumesOfControllerNarrowed, 15, "mapped", {1'000});
    add("Mappings of a controller", mappingsOfController, 15, "mapped", {100, 1'000});
    add("Poll the mappings", pollMappings, 5, "of", {1'000, 10'000});
    add("Enumerate 16 systems", enumerate16Systems, 3, "silent", {0, 1, 2});
    add("Read 1,000 from the other 15", read1000From15Systems, 9, "silent", {0, 1});
}

} // namespace
} // namespace quarn::bench

// `Initialize` takes the library's own flags out of the arguments, and whatever is left over ends
// the program with 64.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 64;
    // The checks throw, so the first wrong answer ends the whole run with status 1, and the
    // remaining benchmarks are not run.
    try {
        quarn::bench::addAll();
        quarn::bench::Table table;
        benchmark::RunSpecifiedBenchmarks(&table);
    } catch (const std::exception& error) {
        std::cerr << "quarn-bench: " << error.what() << '\n';
        return 1;
    }
}
