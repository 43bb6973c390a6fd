/*
 * Joins a simulated lab to a broker and gives tests short calls that return plain values or throw.
 * Requests go through `cim` and are unwrapped by `must`, and the searches by property build on
 * `instances`. The lab is constructed before the broker, so the settings are in place when the
 * broker starts, and it is destroyed after it. For indications, `watch` has to come before the
 * change and `poll` after it.
 */
#include "harness/model_test.h"

#include "cmpikit/implementation.h"
#include "harness/eventually.h"
#include "harness/prefix.h"

#include <fmt/core.h>

namespace quarn::test {

broker::Options testOptions(const broker::Dialect& dialect)
{
    // Virtual time lets `poll` pass its ten seconds without sleeping.
    return {.prefix = testPrefix(), .dialect = dialect, .virtualTime = true};
}

ModelTest::ModelTest(broker::Options options) : cim(std::move(options)) {}

ModelTest::ModelTest(const LabText& labText, broker::Options options) : lab(labText), cim(std::move(options))
{
}

ModelTest::ModelTest(const GeneratedLab& size, broker::Options options) : lab(size), cim(std::move(options))
{
}

ModelTest::~ModelTest()
{
    // Shuts down before the violations are taken, so that those made while the providers clean up
    // count too.
    cim.shutdown();
    EXPECT_THAT(cim.takeViolations(), IsEmpty());
    // The thread that follows unfinished jobs outlives the broker, and loads a library for each poll.
    EXPECT_TRUE(eventually([] { return VRKLoadedLibraryCount() == 0; })) << "a library is still loaded";
}

std::vector<Path> ModelTest::names(const std::string& className)
{
    return must(cim.enumerateNames(className));
}

std::vector<Instance> ModelTest::instances(const std::string& className, const PropertyList& properties)
{
    return must(cim.enumerate(className, properties));
}

Instance ModelTest::get(const Path& path, const PropertyList& properties)
{
    return must(cim.get(path, properties));
}

std::vector<Instance> ModelTest::findAll(const std::string& className, std::string_view property,
                                         const std::string& wanted)
{
    std::vector<Instance> found = instances(className);
    // The filter runs here, on the texts, after all instances were fetched. Passing `unset`
    // therefore finds those that lack the property.
    std::erase_if(found, [&](const Instance& instance) { return text(instance, property) != wanted; });
    return found;
}

Instance ModelTest::find(const std::string& className, std::string_view property, const std::string& wanted)
{
    const std::vector<Instance> found = findAll(className, property, wanted);
    // None and several are both errors. The class is enumerated again only to list the texts it
    // does have in the message.
    if (found.size() != 1)
        throw std::runtime_error(fmt::format("{} instances of {} have the {} {}, among {}", found.size(),
                                             className, property, wanted,
                                             testing::PrintToString(texts(instances(className), property))));
    return found.front();
}

std::vector<Path> ModelTest::associatorNames(const Path& source, const std::string& assocClass)
{
    return must(cim.associatorNames(source, {.assocClass = assocClass}));
}

std::vector<Instance> ModelTest::associators(const Path& source, const std::string& assocClass)
{
    return must(cim.associators(source, {.assocClass = assocClass}));
}

std::vector<Instance> ModelTest::references(const Path& source, const std::string& assocClass)
{
    // A reference is itself the association, so its class goes in as the result class, unlike in
    // the two calls above.
    return must(cim.references(source, {.resultClass = assocClass}));
}

broker::SubscriptionId ModelTest::watch(const std::string& className, unsigned changes)
{
    const auto subscription = cim.subscribe(className, changes);
    if (!subscription.ok())
        throw std::runtime_error(toText(subscription));
    // Moves the clock by nothing, just to let the first poll take its baseline. Without one, a
    // later change would have nothing to be compared with.
    cim.advance({});
    return subscription.value;
}

std::vector<Instance> ModelTest::poll()
{
    cim.advance(std::chrono::seconds(10));
    std::vector<Instance> delivered;
    std::ranges::transform(cim.takeIndications(), std::back_inserter(delivered),
                           &broker::Indication::instance);
    return delivered;
}

Texts ModelTest::logged()
{
    Texts lines;
    std::ranges::transform(cim.takeLog(), std::back_inserter(lines), &broker::LogLine::text);
    return lines;
}

} // namespace quarn::test
