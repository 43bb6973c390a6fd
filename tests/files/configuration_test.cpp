#include "files_test.h"
#include "harness/child_process.h"
#include "harness/eventually.h"
#include "harness/jobs.h"

#include <filesystem>
#include <fstream>

namespace quarn::test {
namespace {

const std::string prefix = "QUARN_FSConfigurationService: ";

class Configuration : public FilesTest {
protected:
    static Path disk(const char* uuid) { return {"root/quarn", "quarn_logicaldisk", {{"DeviceID", uuid}}}; }

    void expectFailure(const std::string& method, const NamedValues& in, int returned, CMPIrc code,
                       const testing::Matcher<const std::string&>& message)
    {
        const auto response = direct.invoke(service, method, in);
        EXPECT_THAT(response, FailsWith(code, message));
        EXPECT_EQ(response.value.returned, Value(returned)) << response.message;
    }

    ImplementationLibrary direct = library("libfsconfigservicecore.so");
    const Path service = must(direct.names("alpha")).at(0);
};

TEST_F(Configuration, TheServiceIsKnownWithoutAskingTheStorageSystem)
{
    EXPECT_THAT(get(service.with("CreationClassName", "Other")),
                HasProperties({{"Name", "QUARN FileSystem Configuration Service"},
                               {"StartMode", "automatic"},
                               {"CreationClassName", "QUARN_FSConfigurationService"},
                               {"Started", "true"},
                               {"Caption", "FileSystem Confguration Service"}}));
    EXPECT_THAT(instances("QUARN_FSConfigCapabilities"),
                Each(HasProperties({{"SupportedSynchronousMethods", "{2, 4}"},
                                    {"SupportedAsynchronousMethods", "{3}"},
                                    {"SupportedActualFileSystemTypes", "{14}"},
                                    {"InitialAvailability", "3"},
                                    {"BlockStorageCreationSupport", "3"},
                                    {"DirectoryServerParameterSupported", "5"},
                                    {"LocalAccessibilitySupport", "4"}})));
    EXPECT_EQ(must(cim.invoke(service, "StartService")).returned, Value(1));
    EXPECT_THAT(
        cim.invoke(service, "Format"),
        FailsWith(CMPI_RC_ERR_METHOD_NOT_FOUND, "QUARN_FSConfigurationService Method does not exist"));
    EXPECT_THAT(cim.get(service.with("Name", "x")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_FSConfigurationService instance not found"));
    for (const char* key : {"Name", "SystemName"})
        EXPECT_THAT(cim.invoke(service.with(key, "x"), "StartService"),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_FSConfigurationService instance does not exist"));
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

TEST_F(Configuration, TheOtherClassesSupportNoneOfTheirMethods)
{
    const std::pair<const char*, const char*> cases[] = {
        {"QUARN_FSCapabilities", "CreateGoal"},
        {"QUARN_FSCapabilities", "GetRequiredStorageSize"},
        {"QUARN_FileExportService", "ReleaseExportedShare"},
        {"QUARN_FSQuotaManagementService", "StopService"},
    };
    for (const auto& [className, method] : cases)
        EXPECT_EQ(must(cim.invoke(names(className).at(0), method)).returned, Value(1)) << method;
}

TEST_F(Configuration, CreatingAndModifyingConfirmAGoalThatIsMet)
{
    const Instance insensitive = one("libfilesystemsettingcore.so", "FilenameCaseAttributes", "5");
    Instance impossible = insensitive;
    impossible.properties.set("FilenameCaseAttributes", uint16_t{2});
    const auto elementOf = [&](const std::string& method, const NamedValues& in) {
        const auto result = must(cim.invoke(service, method, in));
        EXPECT_EQ(result.returned, Value(0));
        return result.out["TheElement"].elements();
    };

    for (const auto& [method, mismatch] :
         {std::pair("CreateFileSystem", 5), std::pair("modifyfilesystem", 7)}) {
        EXPECT_THAT(elementOf(method, {{"InExtent", disk(legacyUuid)}, {"Goal", Value::null(CMPI_instance)}}),
                    ElementsAre(Value(fileSystem("legacy"))));
        EXPECT_THAT(
            elementOf(method, {{"InExtent", disk(homeUuid)}, {"Goal", insensitive}, {"ElementName", "x"}}),
            ElementsAre(Value(fileSystem("home"))));
        for (const NamedValues& in : {NamedValues{{"InExtent", disk(homeUuid)}},
                                      NamedValues{{"InExtent", disk(legacyUuid)}, {"Goal", insensitive}},
                                      NamedValues{{"InExtent", disk(homeUuid)}, {"Goal", impossible}}})
            expectFailure(method, in, mismatch, CMPI_RC_ERR_INVALID_PARAMETER,
                          prefix + "'InExtent' cannot support the goal specified by 'Goal'");
    }
}

TEST_F(Configuration, BadArgumentsChangeNothing)
{
    using Cases = std::vector<std::pair<NamedValues, std::string>>;
    const Path legacy = fileSystem("legacy");
    for (const auto& [in, message] : Cases{
             {{}, "param 'InExtent' Required"},
             {{{"InExtent", Value::null(CMPI_ref)}}, "param 'InExtent' Required"},
             {{{"InExtent", legacyUuid}}, "param 'InExtent' must be REFERENCE type"},
             {{{"InExtent", legacy}}, "param InExtent must be a reference to: QUARN_LogicalDisk"},
             {{{"InExtent", disk("").without("DeviceID")}},
              "param InExtent must be a reference to:QUARN_LogicalDisk with a valid DeviceID on the system"},
             {{{"InExtent", disk("")}}, "'InExtent' parameter does not have a setting valid on this filer"},
             {{{"Goal", "default"}, {"ElementName", 1}}, "param 'ElementName' must be STRING type"},
             {{{"Goal", "default"}}, "'Goal'must be EmbeddedInstance type"},
         })
        expectFailure("CreateFileSystem", in, 4, CMPI_RC_ERR_INVALID_PARAMETER, prefix + message);

    const char* notFound = "TheFileSystem parameter of QUARN_LocalFS reference not found";
    for (const auto& [in, message] : Cases{
             {{}, "param 'TheFileSystem' Required"},
             {{{"TheFileSystem", Value::null(CMPI_ref)}}, "param 'TheFileSystem' Required"},
             {{{"TheFileSystem", disk(legacyUuid)}},
              "param 'TheFileSystem' must be a reference to:QUARN_LocalFS"},
             {{{"TheFileSystem", legacy.without("Name")}},
              "param 'TheFileSystem' must be a reference to:QUARN_LocalFS with a valid Name on the system"},
             {{{"TheFileSystem", legacy.with("Name", "")}}, notFound},
             {{{"TheFileSystem", legacy.with("Name", "x")}, {"InUseOptions", uint16_t{7}}}, notFound},
             {{{"TheFileSystem", legacy}, {"InUseOptions", uint16_t{7}}},
              "parameter InUseOptions must be 2, 3, or 4"},
             {{{"TheFileSystem", legacy}, {"InUseOptions", uint16_t{1}}},
              "parameter InUseOptions must be 2, 3, or 4"},
             {{{"TheFileSystem", legacy}, {"InUseOptions", uint32_t{2}}},
              "InUseOptions must be type uint16 if specified"},
             {{{"TheFileSystem", legacy}, {"WaitTime", uint16_t{1}}},
              "WaitTime must be type uint32 if specified"},
         })
        expectFailure("DeleteFileSystem", in, 1, CMPI_RC_ERR_INVALID_PARAMETER, prefix + message);
    EXPECT_THAT(lab.requestNames(), Not(Contains("volume-offline")));
}

class Deletion : public Configuration {
protected:
    /// The job.
    Path start(const std::string& volume, NamedValues in = {})
    {
        in.set("TheFileSystem", fileSystem(volume));
        const auto result = must(cim.invoke(service, "DeleteFileSystem", in));
        EXPECT_EQ(result.returned, Value(4096));
        return result.out["Job"].path();
    }

    Instance read(const Path& job) { return must(library("libconcretejobcore.so").get(job)); }
    std::string stateOf(const Path& job) { return text(read(job), "JobState"); }

    std::string stateOf(const char* volume)
    {
        const Json found = lab.read("alpha", "volumes", {{"name", volume}});
        return found.empty() ? "gone" : found[0]["state"];
    }
};

TEST_F(Deletion, WaitsUntilTheFileSystemIsNoLongerInUse)
{
    const Path job = start("home");
    EXPECT_THAT(read(job), HasProperties({{"JobState", "4"},
                                          {"Description", std::string("Deleting  of FileSystem '") +
                                                              homeUuid + "' on filer " + lab.host("alpha") +
                                                              ":" + std::to_string(lab.port("alpha"))}}));
    EXPECT_EQ(stateOf("home"), "online");

    lab.update("alpha", "file-systems", {{"volume", "home"}}, {{"open-files", 0}});
    EXPECT_THAT(read(job), HasProperties({{"JobState", "7"}, {"PercentComplete", "100"}}));
    EXPECT_EQ(stateOf("home"), "gone");
    EXPECT_THAT(texts(must(library("libfilesharecore.so").instances("alpha")), "Name"),
                ElementsAre("/etc", "/vol/legacy/reports"));
    EXPECT_THAT(texts(instances("QUARN_FSQuotaConfigEntry"), "FileSystem"), ElementsAre("legacy"));
}

TEST_F(Deletion, TakesEverythingInTheVolumeWithIt)
{
    const Path withMappedLuns = start("db", {{"WaitTime", uint32_t{60}}});
    EXPECT_EQ(stateOf(withMappedLuns), "4");
    lab.update("alpha", "offline-requests", {{"volume", "db"}}, {{"deadline", 0}});
    EXPECT_EQ(stateOf(withMappedLuns), "7");
    EXPECT_EQ(stateOf(start("legacy", {{"InUseOptions", uint16_t{2}}})), "7");

    for (const char* table : {"luns", "lun-maps", "snapshots", "shares", "quotas", "aggregates", "disks"})
        EXPECT_THAT(lab.read("alpha", table).dump(), Not(testing::ContainsRegex("[/\"](db|legacy)[/\"]")))
            << table;
    EXPECT_THAT(lab.read("alpha", "lun-maps", {{"path", "/vol/web/content"}}), SizeIs(1));
    for (const broker::Registration& provider : cim.providers()) {
        if (provider.offers(broker::Kind::Instance)) {
            EXPECT_THAT(cim.enumerate(provider.className), IsOk()) << provider.className;
        }
    }
}

TEST_F(Deletion, RoundsTheWaitUpToMinutes)
{
    const auto waitOf = [&](const NamedValues& in) -> std::string {
        lab.clearRequests();
        start("home", in);
        const std::vector<RecordedRequest> requests = lab.requests();
        const auto offline = std::ranges::find(requests, "volume-offline", &RecordedRequest::name);
        return offline == requests.end() ? "not offline" : offline->arguments.at("wait-minutes");
    };
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "43200"}, {1, "1"}, {60, "1"}, {61, "2"}, {UINT32_MAX, "71582789"}};
    for (const auto& [seconds, minutes] : cases)
        EXPECT_EQ(waitOf({{"WaitTime", seconds}, {"InUseOptions", uint16_t{3}}}), minutes) << seconds;
    // Without a value, both take their defaults.
    EXPECT_EQ(waitOf({{"WaitTime", Value::null(CMPI_uint32)}, {"InUseOptions", Value::null(CMPI_uint16)}}),
              "43200");
}

TEST_F(Deletion, LeavesTheVolumeOnlineWhenItCannotGoOn)
{
    const auto inUse = must(cim.invoke(
        service, "DeleteFileSystem", {{"TheFileSystem", fileSystem("home")}, {"InUseOptions", uint16_t{2}}}));
    EXPECT_EQ(inUse.returned, Value(6));
    EXPECT_FALSE(inUse.out.has("Job"));

    // Its job was there while the volume was asked, so it stays, ended by the same refusal.
    expectFailure("DeleteFileSystem", {{"TheFileSystem", fileSystem("vol0")}}, 1, CMPI_RC_ERR_FAILED,
                  HasSubstr("The root volume vol0 cannot be taken offline"));
    const std::vector<Instance> ended = must(library("libconcretejobcore.so").instances("alpha"));
    ASSERT_THAT(ended, SizeIs(1));
    EXPECT_EQ(text(ended[0], "JobState"), "10");
    EXPECT_THAT(text(ended[0], "ErrorDescription"),
                HasSubstr("The root volume vol0 cannot be taken offline"));

    std::filesystem::remove_all(lab.stateDirectory());
    std::ofstream{lab.stateDirectory()};
    lab.clearRequests();
    expectFailure("DeleteFileSystem", {{"TheFileSystem", fileSystem("legacy")}}, 1, CMPI_RC_ERR_FAILED,
                  HasSubstr(lab.stateDirectory()));
    EXPECT_THAT(lab.requestNames(), Not(Contains("volume-offline")));
    EXPECT_THAT(lab.read("alpha", "offline-requests"), IsEmpty());
    EXPECT_EQ(stateOf("home"), "online");
}

TEST_F(Deletion, HasItsJobBeforeTheVolumeIsAskedToGoOffline)
{
    lab.fail({.request = "volume-offline", .times = 1, .how = Delay{std::chrono::milliseconds(200)}});
    const ImplementationLibrary jobs = library("libconcretejobcore.so");
    {
        std::jthread deleting([&] { start("home"); });
        ASSERT_TRUE(
            eventually([&] { return std::ranges::count(lab.requestNames(), "volume-offline") == 1; }));
        EXPECT_THAT(must(jobs.instances("alpha")), ElementsAre(HasProperties({{"JobState", "4"}})));
    }

    // That of a process that died before it asked ends in error, and the volume stays as it was.
    const Path orphan = addJob(cim, {.parameter = legacyUuid,
                                     .affectedKey = legacyUuid,
                                     .affectedClass = "QUARN_LocalFS",
                                     .library = "liblocalfilesystemcore.so"});
    EXPECT_EQ(stateOf(orphan), "10");
    EXPECT_THAT(text(read(orphan), "ErrorDescription"), HasSubstr("nothing is taking it offline"));
    EXPECT_EQ(stateOf("legacy"), "online");
}

TEST_F(Deletion, ARefusalEndsTheJobButALostReplyDoesNot)
{
    lab.fail({.request = "volume-destroy", .times = 1, .how = Refuse{.reason = "The volume is locked"}});
    const Instance refused = read(start("legacy"));
    EXPECT_EQ(text(refused, "JobState"), "10");
    EXPECT_THAT(text(refused, "ErrorDescription"), HasSubstr("The volume is locked"));
    EXPECT_EQ(stateOf("legacy"), "offline");

    lab.fail({.request = "volume-destroy", .times = 1, .how = Close{}});
    const Path again = start("legacy");
    read(again);
    EXPECT_EQ(stateOf(again), "7");
}

TEST_F(Deletion, ALostReplyToTheOfflineRequestLeavesItsJobToFinish)
{
    // The volume went offline all the same, so the job that was running carries the deletion through.
    lab.fail({.request = "volume-offline", .times = 1, .how = Close{}});
    expectFailure("DeleteFileSystem", {{"TheFileSystem", fileSystem("legacy")}}, 1, CMPI_RC_ERR_FAILED,
                  Not(IsEmpty()));
    const ImplementationLibrary jobs = library("libconcretejobcore.so");
    const std::vector<Path> kept = must(jobs.names("alpha"));
    ASSERT_THAT(kept, SizeIs(1));
    EXPECT_EQ(stateOf(kept[0]), "7");
    EXPECT_EQ(stateOf("legacy"), "gone");
}

TEST_F(Deletion, IsFinishedByAnyShortCommandAfterARestart)
{
    const Outcome started = runCim(
        {"--json", "cm", toText(service), "DeleteFileSystem", "TheFileSystem=" + toText(fileSystem("home"))});
    ASSERT_EQ(started.status, 0) << started.err;
    const Json result = Json::parse(started.out);
    EXPECT_EQ(result["return"], 4096);
    EXPECT_EQ(stateOf("home"), "online");

    lab.update("alpha", "file-systems", {{"volume", "home"}}, {{"open-files", 0}});
    // The slow answer outlasts the request, and no process lives until a poll.
    lab.configure({.extra = "[jobs]\npoll = 86400"});
    lab.fail({.request = "volume-status", .how = Delay{std::chrono::milliseconds(200)}});
    EXPECT_TRUE(eventually([&] {
        EXPECT_EQ(runCim({"ein", "QUARN_FSConfigurationService"}).status, 0);
        return stateOf("home") == "gone";
    }));
    const Path job = parsePath(result["out"]["Job"].get<std::string>(), cim.schema());
    EXPECT_EQ(stateOf(job), "7");
}

} // namespace
} // namespace quarn::test
