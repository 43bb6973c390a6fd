/*
 * Turns the providers and libraries registered under the test prefix into test subjects, and
 * checks that different ways of reading the same objects agree. A name becomes two subjects, one
 * for each dialect, and the fixture builds its broker from the dialect of its parameter. The
 * checks set one reading against another: names against instances, one instance against a second,
 * a narrowed property list against the full one. Excuses, looked up by class name, switch off
 * single checks and leave the rest in force.
 */
#include "walk.h"

#include "harness/jobs.h"
#include "harness/prefix.h"

namespace quarn::test {
namespace {

// A subject keeps just the address of its dialect, so both dialects must outlive the parameter
// list.
void addUnderBothDialects(std::vector<Subject>& subjects, const std::string& name)
{
    subjects.push_back({name, &broker::openPegasus});
    subjects.push_back({name, &broker::sfcb});
}

/// Keys are left out, since a server may add them whatever the list says.
Texts plainPropertyNames(const Instance& instance)
{
    Texts names = propertyNames(instance);
    std::erase_if(names, [&](const std::string& name) {
        return instance.path.keys.has(name) || isExcused(instance.path.className, Excuse::AlwaysSets, name);
    });
    return names;
}

} // namespace

// Two providers that offer the kind give four subjects, with the two dialects of a provider side
// by side.
std::vector<Subject> providersOffering(broker::Kind kind)
{
    std::vector<Subject> subjects;
    for (const auto& provider : broker::readProviders(testPrefix(), {}))
        if (provider.offers(kind))
            addUnderBothDialects(subjects, provider.className);
    return subjects;
}

std::vector<Subject> allLibraries()
{
    std::vector<Subject> subjects;
    for (const auto& library : broker::readLibraries(testPrefix(), {}))
        addUnderBothDialects(subjects, library.file);
    return subjects;
}

// GoogleTest allows no dot in a test name, so the name is cut at the first one. A class name has
// no dot: find then gives npos and substr keeps the whole name. The dialect's name tells the two
// subjects of one name apart.
std::string testName(const testing::TestParamInfo<Subject>& info)
{
    return info.param.name.substr(0, info.param.name.find('.')) + '_' + info.param.dialect->name;
}

void PrintTo(const Subject& subject, std::ostream* stream)
{
    *stream << subject.name;
}

// Duplicates stay in the result, and expectListingsAgree relies on that to find an object listed
// twice.
Texts sortedTexts(const std::vector<Path>& paths)
{
    Texts result;
    for (const Path& path : paths)
        result.push_back(toText(path));
    std::ranges::sort(result);
    return result;
}

// Both are splits that are over, so they read the same every time.
Walk::Walk() : ModelTest(testOptions(*GetParam().dialect))
{
    addJob(cim, {.parameter = "/vol/db/scratch", .affectedKey = "/vol/db/scratch"});
    addJob(cim, {.parameter = "/vol/db/scratch",
                 .affectedKey = "a1a00000-5c1e-4d02-9b37-000000000001",
                 .affectedClass = "QUARN_ConcretePool"});
}

// The reference points into the schema that cim holds. Throwing fails the test with the class
// named.
const broker::Class& Walk::classNamed(const std::string& className) const
{
    if (const broker::Class* type = cim.schema().find(className))
        return *type;
    throw std::runtime_error(className + " has no MOF");
}

void Walk::expectListingsAgree(const std::string& className, const std::vector<Path>& paths,
                               const std::vector<Instance>& objects)
{
    // Without this check, two empty listings would agree and the class would pass untested.
    EXPECT_TRUE(!paths.empty() || isExcused(className, Excuse::NoInstances))
        << "the lab has no " << className;
    const Texts listed = sortedTexts(paths);
    EXPECT_EQ(sortedTexts(pathsOf(objects)), listed);
    // Equal texts are neighbours once sorted, so comparing neighbours is enough.
    if (const auto twice = std::ranges::adjacent_find(listed); twice != listed.end())
        ADD_FAILURE() << *twice << " is listed twice";

    for (const Instance& object : objects) {
        EXPECT_PRED2(broker::sameName, object.path.className, className);
        // Comparing listings as text is sound only if a text stands for one path. Two different
        // paths with the same text could not both survive this round trip.
        EXPECT_EQ(parsePath(toText(object.path), cim.schema()), object.path);
        if (isExcused(className, Excuse::NoKeyProperties))
            continue;
        for (const auto& [key, value] : object.path.keys)
            EXPECT_EQ(text(object, key), toText(value)) << key.str() << " of " << object.path;
    }
}

void Walk::expectSameObject(const Instance& actual, const Instance& expected)
{
    EXPECT_EQ(actual.path, expected.path);
    // This comes before the excuse, so a class whose values change must still show the same set of
    // property names.
    EXPECT_THAT(propertyNames(actual), UnorderedElementsAreArray(propertyNames(expected))) << expected.path;
    if (isExcused(expected.path.className, Excuse::ChangingValues))
        return;
    for (const auto& [name, value] : expected.properties) {
        // Times are not compared, but the check of the names above still demands that they are
        // present.
        if (value.type() != CMPI_dateTime) {
            EXPECT_EQ(text(actual, name), toText(value)) << name.str() << " of " << expected.path;
        }
    }
}

void Walk::expectPropertyListHonoured(const Read& read)
{
    // A list that names no real property must not be taken for the absence of a list, which would
    // bring everything back.
    for (const Instance& object : read({"NoSuchProperty"}))
        EXPECT_THAT(plainPropertyNames(object), IsEmpty()) << object.path;

    const std::vector<Instance> whole = read({});
    if (whole.empty() || plainPropertyNames(whole.front()).empty())
        return;
    const std::string wanted = plainPropertyNames(whole.front()).front();
    // Starting as a copy gives the string the length that transform needs to write into.
    std::string lowerCase = wanted;
    std::ranges::transform(wanted, lowerCase.begin(), broker::foldCase);

    const std::vector<Instance> narrowed = read({lowerCase});
    EXPECT_EQ(sortedTexts(pathsOf(narrowed)), sortedTexts(pathsOf(whole)));
    for (const Instance& object : narrowed) {
        // The name was asked for in lower case but must come back as the class spells it. Each
        // also accepts an object with no names at all, hence the next check: the first object is
        // known to have the property and may not lose it.
        EXPECT_THAT(plainPropertyNames(object), Each(wanted)) << object.path;
        EXPECT_TRUE(object.has(wanted) || object.path != whole.front().path)
            << wanted << " of " << object.path;
    }
}

} // namespace quarn::test
