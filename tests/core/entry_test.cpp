// Factories, start-up and cleanup, which every provider shares.
#include "harness/model_test.h"

#include <cstdlib>
#include <latch>
#include <thread>

namespace quarn::test {
namespace {

using broker::Kind;
using Entry = ModelTest;

// Takes a plain function pointer, so a lambda passed here must capture nothing. It starts from
// testOptions(), applies the one change and returns the result, so the ModelTest constructor gets
// options that are already altered.
broker::Options with(void (*change)(broker::Options&))
{
    broker::Options options = testOptions();
    change(options);
    return options;
}

struct WithoutOsSupport : ModelTest {
    WithoutOsSupport() : ModelTest(with([](broker::Options& options) { options.capabilities = 0xFF; })) {}
};

struct WithoutMutexes : ModelTest {
    WithoutMutexes() : ModelTest(with([](broker::Options& options) { options.withoutMutexes = true; })) {}
};

TEST_F(WithoutOsSupport, NoProviderStarts)
{
    const auto made = cim.callFactory("QUARN_Node", Kind::Instance);
    EXPECT_THAT(
        made, FailsWith(CMPI_RC_ERR_NOT_SUPPORTED, "Morvex SMI providers require OS Encapsulation support"));
    EXPECT_EQ(made.value, nullptr);
}

TEST_F(WithoutMutexes, AProviderLogsItAndServes)
{
    EXPECT_THAT(names("QUARN_SMIAgentSoftware"), SizeIs(1));
    EXPECT_THAT(logged(), Contains("Could not allocate mutex"));
    EXPECT_THAT(names("QUARN_ProtocolControllerForUnit"), Not(IsEmpty()));
    // The exact list fixes the order as well as the number of messages: an additional or repeated
    // line would fail here, where the earlier Contains would let it pass.
    EXPECT_THAT(logged(), ElementsAre("Could not allocate mutex", "initMutex is NULL!"));
}

TEST_F(Entry, AProviderThatCouldNotStartDoesOnceTheSettingsAreThere)
{
    setenv("QUARN_CONFIG", "/nonexistent/smis.toml", 1);
    EXPECT_THAT(cim.callFactory("QUARN_Product", Kind::Instance),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("/nonexistent/smis.toml")));
    // The same process then gets usable settings. The failed start must therefore not be
    // remembered: the next use of the class has to try again, and both systems then appear.
    setenv("QUARN_CONFIG", lab.settingsFile().c_str(), 1);
    EXPECT_THAT(names("QUARN_Product"), SizeIs(2));
}

TEST_F(Entry, SimultaneousFactoryCallsGiveOneRecordAndMakeOneMutex)
{
    using Factory = CMPIInstanceMI* (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*);
    // Looks up the exported factory itself, so that the threads below call it directly and at the
    // same time. They pass a null status, which the factory has to accept.
    const auto factory =
        reinterpret_cast<Factory>(cim.findExport("libQUARN_Product.so", "QUARN_Product_Create_InstanceMI"));

    // The vector has its full size before a thread starts. Each thread writes through a reference
    // to its own element, so the elements need no lock and must not be moved.
    std::vector<CMPIInstanceMI*> records(8);
    std::latch start(std::ssize(records));
    std::vector<std::jthread> threads;
    threads.reserve(records.size());
    for (CMPIInstanceMI*& record : records)
        threads.emplace_back([&] {
            // Holds each thread until all eight have arrived, so that the calls overlap; threads
            // that called as soon as they started might run one after another and prove nothing.
            start.arrive_and_wait();
            cim.withCall(
                [&](const broker::Call& call) { record = factory(call.broker, call.context, nullptr); });
        });
    // Destroying a jthread joins it. The records may be read only after this, since until then the
    // threads could still be writing them.
    threads.clear();

    ASSERT_NE(records[0], nullptr);
    EXPECT_THAT(records, Each(records[0]));
    EXPECT_STREQ(records[0]->ft->miName, "QUARN_Product");
    EXPECT_EQ(records[0]->ft->ftVersion, 100);
    EXPECT_EQ(records[0]->ft->miVersion, 100);
    // Eight calls may leave one mutex behind; a second one would mean that two calls had both seen
    // the provider as not yet started.
    EXPECT_EQ(cim.usage().mutexes, 1u);

    cim.withCall([&](const broker::Call& call) { records[0]->ft->cleanup(records[0], call.context, true); });
    EXPECT_EQ(cim.usage().mutexes, 0u);
}

TEST_F(Entry, OnlyTheStorageSystemProviderAsksToStay)
{
    for (const auto& [provider, code] : {std::pair("QUARN_StorageSystem", CMPI_RC_NEVER_UNLOAD),
                                         std::pair("QUARN_SMIAgentSoftware", CMPI_RC_OK)}) {
        names(provider);
        EXPECT_EQ(cim.cleanup(provider, Kind::Instance).code, code);
        // Cleanup was called directly above, so this shows that the provider can serve again
        // afterwards, whichever of the two codes it returned.
        EXPECT_THAT(names(provider), Not(IsEmpty())) << "after its cleanup";
    }
}

TEST_F(Entry, OnlyControllersCanBeChanged)
{
    const Instance node = find("QUARN_Node", "ElementName", "alpha");
    for (const Status& status : {cim.modify(node), cim.remove(node.path)}) {
        EXPECT_THAT(status, FailsWith(CMPI_RC_ERR_NOT_SUPPORTED, ""));
        EXPECT_TRUE(status.finished);
    }
}

} // namespace
} // namespace quarn::test
