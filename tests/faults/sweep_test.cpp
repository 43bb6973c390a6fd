// Each operation of each provider and library, failed at every point where it depends on something else: an
// exchange with the storage system, a call to the broker, an allocation. Whatever fails, the answer is a
// failed status or a sound one, and the process is left as it was.
//
// The tests run a sample: one dialect, and of each kind of point the first four, then every fourfold one.
// QUARN_FAULTS=all runs every point under both dialects.
#include "cmpikit/implementation.h"
#include "harness/eventually.h"
#include "model/walk.h"
#include "points.h"

#include <cstdio>
#include <cstdlib>
#include <set>

/// In libwbemquarni, for tests alone.
extern "C" long quarnFailNthAllocation(long n);

namespace quarn::test {
namespace {

struct Target {
    std::string name; ///< A provider's class, or a library's file.
    bool isLibrary;
    const broker::Dialect* dialect;
};

std::vector<Target> allTargets()
{
    std::vector<Target> targets;
    const auto add = [&](const std::vector<Subject>& subjects, bool isLibrary) {
        std::set<std::string> seen;
        for (const Subject& subject : subjects)
            if (seen.insert(subject.name + subject.dialect->name).second)
                targets.push_back({subject.name, isLibrary, subject.dialect});
    };
    std::vector<Subject> providers = providersOffering(broker::Kind::Instance);
    std::ranges::move(providersOffering(broker::Kind::Association), std::back_inserter(providers));
    add(providers, false);
    add(allLibraries(), true);
    return targets;
}

void PrintTo(const Target& target, std::ostream* stream)
{
    *stream << target.name;
}

std::string targetName(const testing::TestParamInfo<Target>& info)
{
    return info.param.name.substr(0, info.param.name.find('.')) + '_' + info.param.dialect->name;
}

/// What an operation gave: whatever was delivered, as paths.
struct Outcome {
    broker::Status status;
    std::vector<Path> paths;
    std::vector<Instance> objects;
};

template <class T>
Outcome outcomeOf(broker::Response<std::vector<T>> response)
{
    Outcome outcome{response};
    if constexpr (std::is_same_v<T, Path>) {
        outcome.paths = std::move(response.value);
    } else {
        outcome.paths = pathsOf(response.value);
        outcome.objects = std::move(response.value);
    }
    return outcome;
}

Outcome outcomeOf(broker::Response<Instance> response)
{
    Outcome outcome{response};
    if (response.ok()) {
        outcome.paths = {response.value.path};
        outcome.objects = {std::move(response.value)};
    }
    return outcome;
}

struct Operation {
    std::string name;
    std::function<Outcome()> run;
};

class Sweep : public ModelTest, public testing::WithParamInterface<Target> {
protected:
    Sweep() : ModelTest(testOptions(*GetParam().dialect)) {}

    std::vector<Operation> operations()
    {
        return GetParam().isLibrary ? libraryOperations() : providerOperations();
    }

    std::vector<Operation> providerOperations()
    {
        const std::string className = GetParam().name;
        std::vector<Operation> result;
        const auto provider = std::ranges::find(cim.providers(), className, &broker::Registration::className);
        if (provider->offers(broker::Kind::Instance)) {
            result.push_back({"names", [=, this] { return outcomeOf(cim.enumerateNames(className)); }});
            result.push_back({"instances", [=, this] { return outcomeOf(cim.enumerate(className)); }});
            const auto paths = cim.enumerateNames(className);
            const auto own = std::ranges::find_if(
                paths.value, [&](const Path& path) { return broker::sameName(path.className, className); });
            if (own != paths.value.end())
                result.push_back({"get", [=, this, path = *own] { return outcomeOf(cim.get(path)); }});
        }
        if (provider->offers(broker::Kind::Association)) {
            if (const std::optional<Path> source = associationSource(className)) {
                result.push_back({"reference names", [=, this] {
                                      return outcomeOf(
                                          cim.referenceNames(*source, {.resultClass = className}));
                                  }});
                result.push_back({"associators", [=, this] {
                                      return outcomeOf(cim.associators(*source, {.assocClass = className}));
                                  }});
            }
        }
        // Polls need virtual time, which needs the broker's threadSleep.
        if (provider->offers(broker::Kind::Indication) && GetParam().dialect->hasThreadControl)
            result.push_back({"two polls", [=, this] { return twoPolls(className); }});
        return result;
    }

    /// Nothing changes between the polls.
    Outcome twoPolls(const std::string& className)
    {
        const auto subscription = cim.subscribe(className);
        Outcome outcome{subscription};
        if (subscription.ok()) {
            cim.advance({});
            cim.advance(std::chrono::seconds(10));
            outcome.status = cim.unsubscribe(subscription.value);
            cim.advance(std::chrono::seconds(10)); // The poller sees that it is no longer wanted, and ends.
        }
        outcome.status.finished = true; // It delivers no result.
        // A value that fell back in the first poll may show as a modification; an object never comes or goes.
        for (broker::Indication& indication : cim.takeIndications())
            if (indication.instance.path.className != "CIM_InstModification")
                outcome.paths.push_back(indication.instance.path);
        return outcome;
    }

    /// An end of one of the association's objects.
    std::optional<Path> associationSource(const std::string& association)
    {
        const broker::Class* type = cim.schema().find(association);
        if (!type || type->references.empty())
            return std::nullopt;
        const auto links = cim.enumerateNames(association);
        if (links.value.empty())
            return std::nullopt;
        return links.value.front()[type->references.front()->name].path();
    }

    std::vector<Operation> libraryOperations()
    {
        auto subject = std::make_shared<ImplementationLibrary>(cim, GetParam().name);
        if (subject->source.className == "QUARN_FSQuotaReportRecord")
            return {}; // Its records exist only as the answer to a method.
        std::vector<Operation> result;
        for (const std::string& system : lab.systems()) {
            const auto paths = subject->names(system);
            if (paths.value.empty())
                continue;
            result.push_back({"names", [=] { return outcomeOf(subject->names(system)); }});
            result.push_back({"instances", [=] { return outcomeOf(subject->instances(system)); }});
            result.push_back(
                {"get", [=, path = paths.value.front()] { return outcomeOf(subject->get(path)); }});
            break;
        }
        if (result.empty())
            result.push_back(
                {"names", [=, this] { return outcomeOf(subject->names(lab.systems().front())); }});
        return result;
    }

    /// Runs the operation with a fault at its first point of a kind, then its second and so on, until the
    /// fault no longer strikes. `arm` readies the fault at the nth point; `struck` says whether it struck,
    /// and clears it.
    template <class Arm, class Struck>
    void strikeEach(const Operation& operation, const Outcome& clean, const std::string& kind, Arm arm,
                    Struck struck, bool fallbacks = false)
    {
        for (int point = 1;; point = nextPoint(point)) {
            SCOPED_TRACE(operation.name + ", " + kind + " " + std::to_string(point));
            arm(point);
            const Outcome outcome = operation.run();
            const bool hit = struck(point);
            ++mPoints;
            expectSound(outcome, clean, fallbacks);
            EXPECT_THAT(cim.takeViolations(), IsEmpty());
            EXPECT_TRUE(eventually([&] { return VRKLoadedLibraryCount() == mLoaded; }))
                << "a library stays loaded";
            if (!hit || HasFailure())
                return;
        }
    }

    /// A failure, or whole objects among those of the clean run. Where a reply lacks values, an object may
    /// stand in for what it lacks. A library's first failure ends its work, so where it succeeds it gives
    /// every object; a provider may leave out what it could not reach.
    void expectSound(const Outcome& outcome, const Outcome& clean, bool fallbacks)
    {
        const Texts allowed = sortedTexts(clean.paths);
        if (outcome.status.ok()) {
            EXPECT_TRUE(outcome.status.finished || outcome.status.traversal) << "an unfinished result";
            if (GetParam().isLibrary && !fallbacks) {
                EXPECT_EQ(sortedTexts(outcome.paths), allowed) << "a failure reported as success";
            }
        } else {
            EXPECT_THAT(outcome.status.message, Not(IsEmpty()));
        }
        for (const Path& path : outcome.paths) {
            EXPECT_EQ(parsePath(toText(path), cim.schema()), path);
            EXPECT_TRUE(fallbacks || std::ranges::binary_search(allowed, toText(path)))
                << path << " is not among " << testing::PrintToString(allowed);
        }
        for (const Instance& object : outcome.objects) {
            if (isExcused(object.path.className, Excuse::NoKeyProperties))
                continue;
            for (const auto& [key, value] : object.path.keys)
                EXPECT_EQ(text(object, key), toText(value)) << key.str() << " of " << object.path;
        }
    }

    void sweepExchanges(const Operation& operation, const Outcome& clean)
    {
        const std::pair<decltype(Fault::how), const char*> hows[] = {
            {Refuse{}, "refused"},       {DropMidReply{}, "dropped mid-reply"},   {Close{}, "closed"},
            {IllFormed{}, "ill-formed"}, {MissingElements{}, "elements missing"},
        };
        for (const auto& [how, text] : hows) {
            const auto arm = [&, &how = how](int point) {
                lab.clearRequests();
                lab.fail({.skip = point - 1, .times = 1, .how = how});
            };
            const auto struck = [&](int point) {
                lab.heal();
                return static_cast<int>(lab.requests().size()) >= point;
            };
            strikeEach(operation, clean, std::string(text) + " exchange", arm, struck,
                       std::holds_alternative<MissingElements>(how));
        }
    }

    void sweepBrokerCalls(const Operation& operation, const Outcome& clean)
    {
        const auto arm = [&](int point) { cim.failNthCall(static_cast<size_t>(point)); };
        const auto struck = [&](int) {
            const bool pending = cim.failurePending();
            cim.failNthCall(0);
            return !pending;
        };
        strikeEach(operation, clean, "broker call", arm, struck);
    }

    void sweepAllocations(const Operation& operation, const Outcome& clean)
    {
        strikeEach(
            operation, clean, "allocation", [](int point) { quarnFailNthAllocation(point); },
            [](int) { return quarnFailNthAllocation(0) == 0; });
    }

    int mPoints = 0;
    int mLoaded = 0;
};

TEST_P(Sweep, EveryFailureEndsInAFailedStatusOrASoundAnswer)
{
    if (!sweepsAll() && GetParam().dialect != &broker::openPegasus)
        GTEST_SKIP() << "only in the whole sweep";
    const std::vector<Operation> all = operations();
    for (const Operation& operation : all) {
        const Outcome clean = operation.run();
        EXPECT_THAT(clean.status, IsOk()) << operation.name << " without a fault";
        mLoaded = VRKLoadedLibraryCount(); // Those that a resident provider holds
        sweepExchanges(operation, clean);
        sweepBrokerCalls(operation, clean);
        sweepAllocations(operation, clean);
        if (HasFailure())
            return;
    }
    std::printf("%zu operations, %d fault points\n", all.size(), mPoints);
}

INSTANTIATE_TEST_SUITE_P(Faults, Sweep, testing::ValuesIn(allTargets()), targetName);

} // namespace
} // namespace quarn::test
