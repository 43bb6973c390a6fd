// Where front-ends differ: in how they enumerate, and in what they log.
#include "harness/child_process.h"
#include "harness/model_test.h"
#include "harness/prefix.h"

#include <filesystem>

namespace quarn::test {
namespace {

using testing::AllOf;
using testing::StartsWith;
using FrontEnds = ModelTest;

TEST_F(FrontEnds, AnOwnLoopOnlyLogsASystemThatFails)
{
    // The reason is made longer than a log line can hold, so that the cut can be checked below.
    lab.fail({.system = "alpha", .how = Refuse{13115, std::string(400, 'x')}});
    const std::string service = "QUARN_ControllerConfigurationService";
    EXPECT_THAT(texts(names(service), "SystemName"), ElementsAre("QUARN:beta"));
    EXPECT_THAT(texts(instances(service), "SystemName"), ElementsAre("QUARN:beta"));
    // The prefix takes 46 of the 254 characters, which leaves 208 for the reason, so most of the
    // 400 x characters are dropped.
    const auto line = AllOf(StartsWith("Unable to get Filer data: 127.0.0.11, reason: "), SizeIs(254));
    // One line comes from the enumeration of names and one from that of instances. The client
    // itself is told of no failure.
    EXPECT_THAT(logged(), ElementsAre(line, line));
}

TEST_F(FrontEnds, AnAgentWideEnumerationNeedsNoSystemAndReportsItsFailure)
{
    const std::string agent = "QUARN_SMIAgentSoftware";
    lab.configure({.systems = Names{}});
    EXPECT_THAT(names(agent), SizeIs(1));

    cim.failNthCall(1);
    const auto failed = cim.enumerate(agent);
    EXPECT_THAT(failed, FailsWith(CMPI_RC_ERR_FAILED));
    EXPECT_TRUE(failed.finished);
    // The failure went to the client as a status, so it is not logged too. The sub-profiles in the
    // next test do the reverse.
    EXPECT_THAT(logged(), IsEmpty());
}

TEST_F(FrontEnds, TheSubProfilesOnlyLogAFailure)
{
    const std::string profiles = "QUARN_RegisteredSubProfile";
    EXPECT_THAT(names(profiles), Not(IsEmpty()));
    // The same enumeration has just returned names, so the empty result that follows is due to the
    // injected failure and can be told from a true one only by the log.
    cim.failNthCall(1);
    EXPECT_THAT(names(profiles), IsEmpty());
    cim.failNthCall(1);
    EXPECT_THAT(instances(profiles), IsEmpty());
    EXPECT_THAT(logged(), ElementsAre(StartsWith("EnumerateInstanceNames failed: reason: "),
                                      StartsWith("EnumerateInstances failed: reason: ")));
}

TEST_F(FrontEnds, SomeLogThatTheirIndicationMachineDidNotStart)
{
    // An installation that lacks the implementation libraries.
    namespace fs = std::filesystem;
    const fs::path whole = testPrefix();
    const fs::path partial = fs::path(lab.settingsFile()).parent_path() / "partial";
    // Copies the front-end libraries but none of the core libraries behind them, so the providers
    // load and then fail when they first need their implementation.
    for (const char* file : {"bin/quarn-cim", "lib/libcmpikit.so", "lib/libwbemquarni.so",
                             "lib/libQUARN_DiskDrive.so", "lib/libQUARN_Node.so"}) {
        fs::create_directories((partial / file).parent_path());
        fs::copy_file(whole / file, partial / file);
    }
    // The target has to be absolute: a relative one would be resolved from the directory that
    // holds the link, not from the working directory.
    fs::create_directory_symlink(fs::absolute(whole / "share"), partial / "share");

    const auto errorsOf = [&](const char* className) {
        return ChildProcess(emulated({partial / "bin/quarn-cim", "ein", className})).finish().err;
    };
    // The log line comes before the client's error and has no space after the class name; the
    // comparison is exact. QUARN_Node prints the client's error at once, without such a line.
    EXPECT_THAT(errorsOf("QUARN_DiskDrive"),
                StartsWith("error: QUARN_DiskDriveCould not start indication machine\nCIM_ERR_FAILED: Cannot "
                           "load libdiskdrivecore.so"));
    EXPECT_THAT(errorsOf("QUARN_Node"), StartsWith("CIM_ERR_FAILED: Cannot load libnodecore.so"));
}

struct FrontEndsOnAFilteringServer : ModelTest {
    FrontEndsOnAFilteringServer() : ModelTest(testOptions(broker::sfcb)) {}
};

TEST_F(FrontEndsOnAFilteringServer, TellItThePropertyList)
{
    // The library sets IdentifyingDescriptions along with this one, and the keys are sent in the path alone.
    const Instance node = instances("QUARN_Node", PropertyList({"OtherIdentifyingInfo"})).at(0);
    EXPECT_THAT(propertyNames(node), UnorderedElementsAre("OtherIdentifyingInfo"));
    // Both keys are still in the path although the property list names neither, so filtering the
    // properties must not touch the path.
    EXPECT_THAT(node.path.keys, SizeIs(2));
}

} // namespace
} // namespace quarn::test
