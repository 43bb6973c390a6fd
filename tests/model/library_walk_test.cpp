/*
 * Checks an implementation library directly, without a provider in between. Its listings from all
 * storage systems are joined and compared, then each object is asked for by its path, through
 * exists and, unless excused, get. Finally the keys of the first object are damaged one by one and
 * all together to see how the library answers. The quota report records take a path of their own,
 * as they cannot be listed.
 */
#include "harness/quota_report.h"
#include "walk.h"

namespace quarn::test {
namespace {

class LibraryWalk : public Walk {
protected:
    /// A library of agent-wide objects gives the same ones for every storage system.
    template <class T, class List>
    std::vector<T> overAllSystems(List list)
    {
        std::vector<T> all;
        // A list equal to what has been gathered so far is not added again. Two systems that both
        // give [a] leave [a], while [a] and [b] become [a, b].
        for (const std::string& system : lab.systems())
            if (std::vector<T> objects = must(list(system)); objects != all)
                std::ranges::move(objects, std::back_inserter(all));
        return all;
    }

    std::vector<Instance> allInstances(const PropertyList& properties = {})
    {
        return overAllSystems<Instance>(
            [&](const std::string& system) { return subject.instances(system, properties); });
    }

    /// Whether the library refuses the path. It may overlook a key that adds nothing, such as a class name.
    bool refuses(const Path& path)
    {
        // Both calls get the same path and have to agree: a refusal by get needs a message, and
        // exists must then answer 0 and name no system.
        const auto response = subject.get(path);
        const Existence existence = subject.exists(path);
        if (!response.ok()) {
            EXPECT_THAT(response.message, Not(IsEmpty())) << path;
            EXPECT_EQ(existence.answer, 0) << path;
            EXPECT_EQ(existence.system, "") << path;
        }
        return !response.ok();
    }

    void expectBadKeysRefused(const Path& good)
    {
        // Empty, unknown, very long, with format characters and a byte that is not valid UTF-8,
        // and a number too large for 32 bits.
        const Value junk[] = {"", "no:such/thing", std::string(5000, ':'), "%s%n\xff", uint64_t{1} << 40};
        Path allMangled = good;
        for (const auto& [key, value] : good.keys) {
            // The result is dropped on purpose in this loop, because one damaged key may be
            // overlooked. What counts is that the library survives and that get and exists agree
            // on a refusal.
            refuses(good.without(key));
            refuses(good.with(key, toText(value) + "x"));
            for (const Value& mangled : junk)
                refuses(good.with(key, mangled));
            allMangled.keys.set(key, toText(value) + "x");
        }
        if (isExcused(className, Excuse::IgnoresKeys))
            return;
        // refuses comes first, so its own checks run for excused classes too.
        EXPECT_TRUE(refuses(allMangled) || isExcused(className, Excuse::AnyKeyValue)) << allMangled;
        EXPECT_TRUE(refuses({good.nameSpace, good.className}));
    }

    /// Its records have no keys, and exist only as the answer to a report.
    void expectReportHolds()
    {
        const std::vector<Instance> records = quotaReportRecords(subject, "alpha");
        EXPECT_THAT(records, Not(IsEmpty()));
        for (const Instance& record : records) {
            // The path of a record is the library's own source path, and asking for it must be
            // refused.
            EXPECT_EQ(record.path, subject.source);
            EXPECT_TRUE(refuses(record.path));
        }
    }

    // Must stay above className, which is initialized from it.
    const ImplementationLibrary subject = library(GetParam().name);
    const std::string className = subject.source.className;
};

TEST_P(LibraryWalk, Holds)
{
    if (className == "QUARN_FSQuotaReportRecord")
        return expectReportHolds();

    const std::vector<Instance> objects = allInstances();
    expectListingsAgree(
        className, overAllSystems<Path>([&](const std::string& system) { return subject.names(system); }),
        objects);
    expectPropertyListHonoured([&](const PropertyList& properties) { return allInstances(properties); });

    for (const Instance& object : objects) {
        // Compares two truths: an excused class must answer 0, and the others must not.
        EXPECT_EQ(subject.exists(object.path).answer == 0, isExcused(className, Excuse::NeverExists))
            << object.path;
        if (!isExcused(className, Excuse::NoReadBack))
            expectSameObject(must(subject.get(object.path)), object);
    }
    if (!objects.empty())
        expectBadKeysRefused(objects.front().path);
}

INSTANTIATE_TEST_SUITE_P(Model, LibraryWalk, testing::ValuesIn(allLibraries()), testName);

} // namespace
} // namespace quarn::test
