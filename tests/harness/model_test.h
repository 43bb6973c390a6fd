// The fixture for tests that look at the simulated lab through the providers.
#pragma once

#include "harness/implementation_library.h"
#include "harness/lab.h"
#include "harness/matchers.h"

namespace quarn::test {

/// Matches the requests of which one carried the argument with exactly that text.
inline auto SentArgument(const std::string& name, const std::string& text)
{
    return Contains(testing::Field(&RecordedRequest::arguments, Contains(testing::Pair(name, text))));
}

/// The tree under test, and virtual time.
broker::Options testOptions(const broker::Dialect& dialect = broker::openPegasus);

/// Fails the test if a provider misused CMPI or left a library loaded. The short forms below throw when a
/// request fails, which ends the test; ask `cim` itself where a failure is expected.
class ModelTest : public testing::Test {
protected:
    explicit ModelTest(broker::Options options = testOptions());
    explicit ModelTest(const LabText& labText, broker::Options options = testOptions());
    explicit ModelTest(const GeneratedLab& size, broker::Options options = testOptions());
    ~ModelTest() override;

    std::vector<Path> names(const std::string& className);
    std::vector<Instance> instances(const std::string& className, const PropertyList& properties = {});
    Instance get(const Path& path, const PropertyList& properties = {});

    /// The instances whose property has this text.
    std::vector<Instance> findAll(const std::string& className, std::string_view property,
                                  const std::string& wanted);
    /// The same, where there must be exactly one.
    Instance find(const std::string& className, std::string_view property, const std::string& wanted);

    std::vector<Path> associatorNames(const Path& source, const std::string& assocClass);
    std::vector<Instance> associators(const Path& source, const std::string& assocClass);
    std::vector<Instance> references(const Path& source, const std::string& assocClass);

    /// Subscribes, and waits for the first poll, against which changes will show.
    broker::SubscriptionId watch(const std::string& className, unsigned changes = broker::AnyChange);
    /// Lets one polling interval pass, and gives the indications delivered since the last time.
    std::vector<Instance> poll();

    /// The texts of the lines logged since the last time, traces included.
    Texts logged();

    ImplementationLibrary library(const std::string& file) { return {cim, file}; }

    Lab lab;
    broker::Broker cim;
};

} // namespace quarn::test
