/*
 * Checks shares, the directories behind them, the NFS endpoint, and the settings and capabilities
 * of the sharing protocols. A test usually adds exports first, because the lookups by name throw
 * when the object is missing, then follows associations or asks one library directly. Disabling a
 * protocol or erasing a share comes late, so that paths read earlier can show what no longer
 * resolves. One test calls the exported functions of two libraries itself, and the last fixture
 * invokes the method that proposes settings.
 */
#include "broker/convert.h"
#include "cmpikit/implementation.h"
#include "files_test.h"
#include "filters/files.h"

namespace quarn::test {
namespace {

class Shares : public FilesTest {
protected:
    ImplementationLibrary shares = library("libfilesharecore.so");
    ImplementationLibrary files = library("liblogicalfilecore.so");
    ImplementationLibrary nfs = library("libnfsprotocolendpointcore.so");
};

TEST_F(Shares, DescribeThemselvesAndAnswerTheirTypeWhileTheyExist)
{
    // A CIFS share is found by its share name and an NFS export by its mount point, so the two
    // shares of /vol/home/projects have different element names.
    const Instance cifs = must(shares.get(share("projects")));
    EXPECT_THAT(cifs, HasProperties({{"Name", "/vol/home/projects"},
                                     {"ElementName", "projects"},
                                     {"Caption", "projects"},
                                     {"SharingDirectory", "true"},
                                     {"OperationalStatus", "{2}"},
                                     {"EnabledState", "5"},
                                     {"RequestedState", "12"},
                                     {"HealthState", "NULL"}}));
    // The answer is the type of the share, not just yes or no: 1 for this CIFS share, 2 for the
    // NFS export of the same directory, and 0 after the share is erased below.
    EXPECT_EQ(shares.exists(cifs.path).answer, 1);
    EXPECT_EQ(shares.exists(share("/vol/home/projects")).answer, 2);

    // Holds characters that a path might escape or split on: a space, a colon, quotes, angle
    // brackets and a letter outside ASCII. Decoding %41 once too often would turn it into "A", so
    // the name must come back unchanged.
    const std::string awkward = "/vol/home/a:b \"%41\" <é>";
    addExport(awkward);
    EXPECT_EQ(text(must(shares.get(share(awkward))), "Name"), awkward);

    // Two refusals, one for each of the next two calls. Enumeration passes the failure on, while
    // get reports the share as not found. Both are used up before exists is asked, so its 0 comes
    // from the erased row.
    lab.fail({.request = "share-list-info", .times = 2, .how = Refuse{}});
    EXPECT_THAT(shares.names("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Refused by the test")));
    EXPECT_THAT(shares.get(cifs.path), FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
    lab.erase("alpha", "shares", {{"share-name", "projects"}});
    EXPECT_EQ(shares.exists(cifs.path).answer, 0);
}

TEST_F(Shares, AreSelectedByTypeMountAndVolume)
{
    // The filter holds a type, a mount point and a volume in that order, and members left out are
    // null and do not restrict. The NFS case with homeUuid thus drops /vol/legacy/reports, and the
    // third case finds both shares of one directory. An unknown type selects nothing and is no
    // error.
    const std::pair<FILESHAREFILTER, Texts> cases[] = {
        {{SHARE_TYPE_CIFS}, {"projects", "ETC$"}},
        {{SHARE_TYPE_NFS, nullptr, homeUuid}, {"/vol/home", "/vol/home/projects"}},
        {{SHARE_TYPE_ALL, "/vol/home/projects"}, {"/vol/home/projects", "projects"}},
        {{SHARE_TYPE_ALL, nullptr, rootUuid}, {"ETC$"}},
        {{SHARE_TYPE_UNKNOWN}, {}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(texts(must(shares.associators("alpha", &filter)), "ElementName"), expected);
    EXPECT_EQ(must(shares.associatorNames("alpha")), must(shares.names("alpha")));
}

TEST_F(Shares, DirectoriesBelongToTheVolumeThatTheirPathNames)
{
    // The volume name matches in any case and a doubled slash is ignored, but the leading /vol
    // must be in lower case: /VOL/home/x is an ordinary path on the root volume. The last path
    // checks that a name of 300 characters survives.
    const std::pair<std::string, std::string> cases[] = {
        {"/vol/HOME/x", homeUuid},
        {"/vol//home/y", homeUuid},
        {"/VOL/home/x", rootUuid},
        {"/vol/legacy/" + std::string(300, 'z'), legacyUuid},
    };
    for (const auto& [mount, uuid] : cases) {
        // The export has to come first: the directory exists because it is shared, and directory()
        // throws when it finds none.
        addExport(mount);
        const Path file = directory(mount);
        EXPECT_THAT(must(files.get(file)),
                    HasProperties({{"FSName", uuid}, {"ElementName", mount}, {"FileSize", "NULL"}}));
        // The volume must be the same whether it is reached from the directory or from the share.
        EXPECT_THAT(reached(file, "QUARN_FileStorage", "Name"), ElementsAre(uuid));
        EXPECT_THAT(reached(share(mount), "QUARN_FileSystemShare", "Name"), ElementsAre(uuid));
    }
    EXPECT_THAT(reached(fileSystem("vol0"), "QUARN_FileStorage", "Name"), ElementsAre("/etc", "/VOL/home/x"));
    // A directory shared over both protocols is one object with two shares. directory() would
    // throw if there were two.
    EXPECT_THAT(reached(directory("/vol/home/projects"), "QUARN_SharedFile", "ElementName"),
                ElementsAre("/vol/home/projects", "projects"));
    // The file system is part of what identifies a directory, so /etc does not exist on the home
    // volume.
    EXPECT_EQ(files.exists(directory("/etc").with("FSName", homeUuid)).answer, 0);
}

TEST_F(Shares, APathOnNoVolumeIsNoDirectoryAndOneThatNamesNoneIsAnError)
{
    // No volume is called gone. Enumerating directories leaves this path out silently, but
    // following its share to the file system is an error that names the path.
    addExport("/vol/gone/x");
    EXPECT_THAT(texts(must(files.names("alpha")), "Name"), Not(Contains("/vol/gone/x")));
    EXPECT_THAT(cim.associatorNames(share("/vol/gone/x"), {.assocClass = "QUARN_FileSystemShare"}),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("no volume holds /vol/gone/x")));

    // Here nothing follows /vol/ to name a volume, and this one share makes the whole enumeration
    // fail instead of being left out.
    addExport("/vol/");
    EXPECT_THAT(files.names("alpha"),
                FailsWith(CMPI_RC_ERR_FAILED, "QUARN_LogicalFileFailed to extract volume name from share"));
}

TEST_F(Shares, TheNfsEndpointServesOnlyExportsAndOnlyWhileEnabled)
{
    const std::string available = "QUARN_NFSEndpointAvailableForShare";
    const Instance endpoint = must(nfs.instances("alpha")).at(0);
    EXPECT_THAT(endpoint, HasProperties({{"NameFormat", "NFS:<Port Number>"},
                                         {"ProtocolIFType", "4200"},
                                         {"OperationalStatus", "{2}"},
                                         {"ElementName", "NULL"}}));
    EXPECT_THAT(reached(endpoint.path, available, "Name"),
                ElementsAre("/vol/home", "/vol/home/projects", "/vol/legacy/reports"));
    // The link must be missing from the share's side too, since "projects" is a CIFS share.
    EXPECT_THAT(associatorNames(share("projects"), available), IsEmpty());
    EXPECT_THAT(reached(endpoint.path, "QUARN_TCPBindsToNFS", "PortNumber"), ElementsAre("2049"));
    // The filter is a port, and the endpoint is on 2049, so 21 selects nothing.
    EXPECT_THAT(must(nfs.associatorNames("alpha", "21")), IsEmpty());
    // What counts in the name is the port after the colon: "other:2049" is accepted and "NFS:21"
    // is not.
    EXPECT_EQ(nfs.exists(endpoint.path.with("Name", "other:2049")).answer, 1);
    EXPECT_EQ(nfs.exists(endpoint.path.with("Name", "NFS:21")).answer, 0);
    // The system name is accepted in capitals, and the object comes back with the endpoint's own
    // path.
    EXPECT_EQ(must(nfs.get(endpoint.path.with("SystemName", "QUARN:ALPHA"))).path, endpoint.path);

    // The exports outlive the protocol: share() still finds /vol/home afterwards, but it has no
    // endpoint any more.
    disable("NFS");
    EXPECT_THAT(associatorNames(share("/vol/home"), available), IsEmpty());
    EXPECT_THAT(nfs.get(endpoint.path),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_NFSProtocolEndpoint instance not found"));
}

TEST_F(Shares, OnlyTheNfsEndpointBuildsNoIndicationAfterAFailure)
{
    // The flag tells whether the library still builds an instance when the status it is handed
    // already holds an error.
    for (const auto& tried :
         {std::pair("libnfsprotocolendpointcore.so", false), std::pair("libfilesharecore.so", true)}) {
        const char* const file = tried.first;
        const bool builds = tried.second;
        const auto entry = [&](const char* name) { return cim.findExport(file, name); };
        // The functions are looked up by name and cast to the types of the matching IndImpl
        // members. Nothing checks the cast, so each name must stay paired with the right member.
        const auto list = reinterpret_cast<decltype(IndImpl::implEnumElements)>(entry("enumIndElements"));
        const auto build =
            reinterpret_cast<decltype(IndImpl::implNewInstance)>(entry("newInstanceFromIndElement"));
        const auto release = reinterpret_cast<decltype(IndImpl::implFreeElements)>(entry("freeIndElements"));
        // The pointers are called directly below, so a missing export has to stop the test here.
        ASSERT_TRUE(list && build && release) << file;

        cim.withCall([&](const broker::Call& call) {
            CMPIStatus status{};
            const auto* path = broker::toCmpi(shares.source);
            Filer* alpha = getFilerByName(&status, call.broker, call.context, path, "alpha", 0);
            // A failed ASSERT returns from this lambda only, not from the test.
            ASSERT_NE(alpha, nullptr);
            VRKList elements = list(call.broker, call.context, alpha, 0, &status);
            const void* first = VRKList_getFirstElement(elements, nullptr, nullptr);
            ASSERT_NE(first, nullptr) << file;

            // Stands for a failure left by an earlier step. The share library builds the instance
            // and resets the status to OK; the NFS library returns null and leaves the error in
            // place.
            status = {CMPI_RC_ERR_FAILED, nullptr};
            const CMPIInstance* built = build(call.broker, call.context, path, alpha, first, &status);
            EXPECT_EQ(built != nullptr, builds) << file;
            EXPECT_EQ(status.rc, builds ? CMPI_RC_OK : CMPI_RC_ERR_FAILED) << file;
            // The list is released after the last use of first, which was taken from it, and the
            // filer after the list that was made with it.
            release(elements);
            freeFiler(alpha);
        });
    }
}

TEST_F(Shares, HaveTheSettingAndCapabilitiesOfTheirProtocol)
{
    // The link's path is kept as well as its ends, because it is looked up again once the protocol
    // is disabled.
    const Instance link = references(share("projects"), "QUARN_FileShareExportSettingData").at(0);
    EXPECT_THAT(link, HasProperties({{"IsDefault", "1"}, {"IsCurrent", "1"}}));
    const Path setting = link["SettingData"].path();
    EXPECT_THAT(must(library("libexportedfilesharesettingcore.so").get(setting)),
                HasProperties({{"FileSharingProtocol", "3"}, {"ProtocolVersions", R"({"1.0", "2.0"})"}}));
    // The setting belongs to the protocol, not to one share, so going back from it gives both CIFS
    // shares.
    EXPECT_THAT(reached(setting, "QUARN_FileShareExportSettingData", "ElementName"),
                ElementsAre("projects", "ETC$"));

    const Instance defines = references(setting, "QUARN_ExportSettingsCapabilities").at(0);
    EXPECT_THAT(defines,
                HasProperties({{"ValueRange", "{0}"}, {"ValueRole", "{3}"}, {"PropertyPolicy", "0"}}));
    EXPECT_THAT(get(defines["GroupComponent"].path()),
                HasProperties(
                    {{"ElementName", "CIFS"}, {"FileSharingProtocol", "3"}, {"SupportedProperties", "{2}"}}));

    // Both links were read while CIFS was enabled. Disabling it removes them, although the share
    // rows are untouched.
    disable("CIFS");
    EXPECT_THAT(cim.get(link.path),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_FileShareExportSettingDataInstance not found"));
    EXPECT_THAT(cim.get(defines.path),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ExportSettingsCapabilities Instance not found"));
}

TEST_F(Shares, ExportCapabilitiesListTheEnabledProtocols)
{
    const ImplementationLibrary capabilities = library("libfileexportcapabilitiescore.so");
    const Instance alpha = must(capabilities.instances("alpha")).at(0);
    // The numbers are the protocols that are enabled, 2 for NFS and 3 for CIFS. On beta just CIFS
    // is listed.
    EXPECT_THAT(alpha, HasProperties({{"FileSharingProtocol", "{2, 3}"},
                                      {"ProtocolVersions", "NULL"},
                                      {"SupportedSynchronousMethods", "{2, 3, 4}"},
                                      {"SupportedAsynchronousMethods", "{}"},
                                      {"Caption", text(alpha, "InstanceID")}}));
    EXPECT_THAT(texts(must(capabilities.instances("beta")), "FileSharingProtocol"), ElementsAre("{3}"));
    // An identifier that cannot be understood is a failure that repeats it, not a missing
    // instance.
    EXPECT_THAT(capabilities.get(alpha.path.with("InstanceID", "junk")),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("junk")));
}

// The method is invoked on the capabilities of CIFS, which makes a proposal of NFS recognisable as
// the default rather than the target's own protocol.
class GoalSettings : public FilesTest {
protected:
    static Value goal(NamedValues properties)
    {
        return Instance{{"root/quarn", "QUARN_ExportedFileShareSetting"}, std::move(properties)};
    }

    // An empty list still passes the parameter, as an array without elements, which is a different
    // input from leaving it out.
    static NamedValues templates(std::vector<Value> goals)
    {
        return {{"TemplateGoalSettings", Value::array(CMPI_instance, std::move(goals))}};
    }

    /// The code, and the names of the settings that are proposed.
    std::string proposal(const NamedValues& in)
    {
        // The name is in lower case here and in mixed case further down, so both spellings must
        // reach the method. A failed call ends the test in must().
        const auto result = must(cim.invoke(target, "creategoalsettings", in));
        std::string outcome = toText(result.returned);
        for (const Value& setting : result.out["SupportedGoalSettings"].elements())
            outcome += " " + text(setting.instance(), "ElementName");
        return outcome;
    }

    // Must stay before target: members are initialised in the order of declaration, and target's
    // initialiser reads it.
    const std::string file = "libexportedsharecapabilitiescore.so";
    const Path target = one(file, "ElementName", "CIFS").path;
};

TEST_F(GoalSettings, AreThoseOfTheTemplateOrElseTheDefault)
{
    // Code 0 means that the template was met, and 6 that something else is proposed. Protocol 5
    // matches no setting and gives the default, "6 NFS". An InstanceID alone selects its own
    // protocol, but a protocol given beside it wins: the target's identifier with protocol 2 gives
    // "0 NFS".
    EXPECT_EQ(proposal({}), "6 NFS");
    EXPECT_EQ(proposal(templates({})), "6 NFS");
    EXPECT_EQ(proposal(templates({goal({{"FileSharingProtocol", uint16_t{3}}})})), "0 CIFS");
    EXPECT_EQ(proposal(templates({goal({{"FileSharingProtocol", uint16_t{5}}})})), "6 NFS");
    EXPECT_EQ(proposal(templates({goal({{"InstanceID", target["InstanceID"]}})})), "0 CIFS");
    EXPECT_EQ(proposal(templates(
                  {goal({{"InstanceID", target["InstanceID"]}, {"FileSharingProtocol", uint16_t{2}}})})),
              "0 NFS");
    // The default is taken from what is enabled, so without NFS it becomes CIFS, and a template
    // for protocol 2 can no longer be met.
    disable("NFS");
    EXPECT_EQ(proposal(templates({goal({{"FileSharingProtocol", uint16_t{2}}})})), "6 CIFS");
}

TEST_F(GoalSettings, FailWithCodeFour)
{
    const auto expectFailure = [&](const NamedValues& in, CMPIrc code, const std::string& message) {
        // The library is called directly because the response is inspected beyond its status: the
        // return value must be 4, as a uint16, even though the call failed.
        const auto response = library(file).invoke(target, "CreateGoalSettings", in);
        EXPECT_THAT(response, FailsWith(code, HasSubstr(message)));
        EXPECT_EQ(response.value.returned, Value(4));
        EXPECT_EQ(response.value.returned.type(), CMPI_uint16);
    };
    expectFailure(templates({goal({}), goal({})}), CMPI_RC_ERR_INVALID_PARAMETER,
                  "QUARN_ExportedShareCapabilities:'TemplateGoalSettings' Must contain 0 or 1 elements ");
    expectFailure({{"TemplateGoalSettings", Value::array(CMPI_string, {"NFS"})}},
                  CMPI_RC_ERR_INVALID_PARAMETER,
                  "QUARN_ExportedShareCapabilities: 'TemplateGoalSettings' must contain an Instance "
                  "interpretable elements");
    expectFailure({{"TemplateGoalSettings", "NFS"}}, CMPI_RC_ERR_INVALID_PARAMETER, "must be an array");

    // The first request of this kind is answered normally and the second with an empty list, so
    // the target is still found but no settings are. The path in target was looked up when the
    // fixture was built, before this rule, so it does not use up the skip.
    lab.fail({.request = "file-service-list-info", .skip = 1, .times = 1, .how = Reply{"<file-services/>"}});
    expectFailure({}, CMPI_RC_ERR_METHOD_NOT_AVAILABLE,
                  "QUARN_ExportedShareCapabilitiesNo File Export Settings are available on this filer.");

    EXPECT_THAT(cim.invoke(target, "CreateGoal"), FailsWith(CMPI_RC_ERR_METHOD_NOT_FOUND, "CreateGoal"));
    // NFS is still enabled, but the capabilities object the method is called on went away with
    // CIFS, so the call fails before any default is proposed.
    disable("CIFS");
    EXPECT_THAT(cim.invoke(target, "CreateGoalSettings"),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ExportedShareCapabilities instance not found"));
}

} // namespace
} // namespace quarn::test
