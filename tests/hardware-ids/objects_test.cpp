// What a client reads: hardware IDs, collections, privileges, settings and the services.
#include "filters/masking.h"
#include "hardware_id_test.h"

namespace quarn::test {
namespace {

// Sets up groups directly in the lab and reads them back through the libraries that clients use,
// without calling the service's methods.
class HardwareIdObjects : public HardwareIdTest {
protected:
    // Stores the type, OS and members just as given, so a test can set up values that the service
    // itself would refuse to create.
    void addGroup(const char* name, const char* type, const char* os, const Texts& members)
    {
        lab.insert("alpha", "igroups",
                   {{"initiator-group-name", name},
                    {"initiator-group-type", type},
                    {"initiator-group-os-type", os},
                    {"initiators", members}});
    }

    const ImplementationLibrary ids = library("libstoragehardwareidcore.so");
    // A member of the lab's iSCSI group web-hosts, whose OS is linux.
    const char* const web1 = "iqn.2010-01.com.example:web1";
};

TEST_F(HardwareIdObjects, StorageIdAndTypeFollowTheProtocol)
{
    // The type is matched in any case: FCP gives IDType 2, and the member loses its colons and
    // turns to upper case.
    addGroup("upper", "FCP", "linux", {"20:00:00:00:5e:00:53:af"});
    // A protocol other than the two known ones gives IDType 1, and its ID stays as it is, colons
    // included.
    addGroup("other", "sas", "linux", {"50:01"});
    const auto read = [&](const char* storageId) { return get(id(storageId)); };

    EXPECT_THAT(read("200000005E0053AF"), HasProperties({{"IDType", "2"},
                                                         {"Caption", "QUARN_StorageHardwareID"},
                                                         {"Description", "QUARN_StorageHardwareID"},
                                                         {"ElementName", "NULL"},
                                                         {"OtheIDType", "NULL"},
                                                         {"CurrentlyAuthenticated", "NULL"}}));
    EXPECT_THAT(read(web1), HasProperties({{"IDType", "5"}}));
    EXPECT_THAT(read("50:01"), HasProperties({{"IDType", "1"}}));

    // Comes last because one FCP name of the wrong length fails the whole enumeration, and the
    // reads above need it to work.
    addGroup("garbled", "fcp", "linux", {"20:00"});
    EXPECT_THAT(ids.instances("alpha"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("20:00")));
}

TEST_F(HardwareIdObjects, HintsSelectAmongMembersAndCachedIds)
{
    // One solaris ID is a member and one is only cached, so each filter shows which of the two
    // sources it searches.
    addGroup("solaris-hosts", "iscsi", "solaris", {"iqn.member"});
    create(iscsi, "iqn.cached", "solaris");
    const auto selected = [&](Hint code, const char* filter) {
        return texts(must(ids.associators("alpha", code, filter)), "StorageID");
    };

    EXPECT_THAT(selected(HARDWAREID_FILTER_NAME, "iqn.cached"), ElementsAre("iqn.cached"));
    EXPECT_THAT(selected(HARDWAREID_FILTER_NAME, web1), ElementsAre(web1));
    // Members come before cached IDs, and the OS of a cached ID is the one from its setting.
    EXPECT_THAT(selected(HARDWAREID_FILTER_OS, "solaris"), ElementsAre("iqn.member", "iqn.cached"));
    // A cached ID belongs to no group, so this filter leaves it out.
    EXPECT_THAT(selected(HARDWAREID_FILTER_IGROUP, "solaris-hosts"), ElementsAre("iqn.member"));
    // Without a filter text even an unknown code selects everything.
    EXPECT_THAT(selected(9, nullptr), testing::IsSupersetOf({"iqn.cached", web1}));
    // The cache keeps the IDs of each system apart: this one was created on alpha.
    EXPECT_THAT(texts(must(ids.instances("beta")), "StorageID"), Not(Contains("iqn.cached")));
    // With a filter text, a code that is none of the known ones is an error instead of being
    // ignored.
    for (const int code : {0, 4})
        EXPECT_THAT(ids.associators("alpha", code, web1),
                    FailsWith(CMPI_RC_ERR_FAILED, "QUARN_StorageHardwareID Invalid filter type"));
}

TEST_F(HardwareIdObjects, AnInitiatorInTwoGroupsIsOneIdWithTwoPrivileges)
{
    // The initiator is now in web-hosts with linux and in this group with plan9, in that order.
    addGroup("second", "iscsi", "plan9", {web1, "iqn.other"});
    const Path host = id(web1);

    // There is one privilege for each membership, in the order of the groups.
    const auto privileges = must(library("libauthorizedprivilegecore.so").associators("alpha", web1));
    ASSERT_THAT(privileges, SizeIs(2));
    EXPECT_THAT(privileges, Each(HasProperties({{"PrivilegeGranted", "true"}, {"Activities", "{5, 6}"}})));
    const ImplementationLibrary collections = library("libhardwareidcollectioncore.so");
    EXPECT_THAT(texts(must(collections.associators("alpha", {}, web1)), "ElementName"),
                ElementsAre("web-hosts", "second"));

    // Its OS type is that of the first group, from either end.
    const std::string association = "QUARN_HardwareIDClientSettingData";
    // The linux of web-hosts wins over plan9, because web-hosts is the first group.
    EXPECT_THAT(associators(host, association),
                ElementsAre(HasProperties({{"ElementName", "linux"}, {"ClientTypes", "{14}"}})));
    // Seen from the plan9 setting, web1 must be missing although it is in the group, or the two
    // directions would contradict each other.
    EXPECT_THAT(associatorNames(setting("plan9"), association), ElementsAre(id("iqn.other")));
    // An OS without a client type of its own is reported as type 1, with its name in the
    // description.
    EXPECT_THAT(get(setting("plan9")),
                HasProperties({{"ClientTypes", "{1}"}, {"OtherClientTypeDescriptions", "{\"plan9\"}"}}));

    // Ends one of the two memberships, so only the privilege that stood for it may disappear.
    lab.update("alpha", "igroups", {{"initiator-group-name", "second"}}, {{"initiators", {"iqn.other"}}});
    EXPECT_THAT(cim.get(privileges[0].path), IsOk());
    EXPECT_THAT(cim.get(privileges[1].path), FailsWith(CMPI_RC_ERR_NOT_FOUND));
}

TEST_F(HardwareIdObjects, AnIdReportsAFailedLookupAndACollectionHidesIt)
{
    const ImplementationLibrary collections = library("libhardwareidcollectioncore.so");
    const Path host = id(web1);
    const Path hosts = collection("web-hosts");
    // A well-formed key that matches nothing is not found, while one that cannot be taken apart,
    // as below, is a failure.
    EXPECT_THAT(ids.get(host.with("InstanceID", text(host, "InstanceID") + "x")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_StorageHardwareID instance not found"));
    EXPECT_THAT(ids.get(host.with("InstanceID", "junk")), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("junk")));

    // The fault has no limit set and meets both reads below. The ID passes the refusal on, but the
    // collection answers as if it did not exist.
    lab.fail({.how = Refuse{}});
    EXPECT_THAT(ids.get(host), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Refused by the test")));
    EXPECT_THAT(collections.get(hosts), FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
}

TEST_F(HardwareIdObjects, TheManagementServiceIsNamedAfterItsHost)
{
    const std::string suffix = ":StorageHardwareIDManagementService";
    // The system may be given as QUARN: and its host. The answer still carries the SystemName that
    // the enumeration gave.
    EXPECT_THAT(must(service.get(alpha.with("SystemName", "QUARN:" + lab.host("alpha")))),
                HasProperties({{"Name", lab.host("alpha") + suffix},
                               {"SystemName", text(alpha, "SystemName")},
                               {"ElementName", serviceClass},
                               {"Caption", serviceClass},
                               {"StartMode", "Automatic"},
                               {"Started", "true"},
                               {"EnabledDefault", "2"},
                               {"EnabledState", "5"},
                               {"RequestedState", "12"},
                               {"OperationalStatus", "NULL"}}));
    // Well-formed names that are not alpha's: another system's host, another suffix, and the right
    // suffix in the wrong case, which shows that case counts here.
    for (const std::string& name : {lab.host("beta") + suffix, lab.host("alpha") + ":Other",
                                    lab.host("alpha") + ":storagehardwareidmanagementservice"})
        EXPECT_THAT(service.get(alpha.with("Name", name)),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, serviceClass + " Instance not found"));
    // These cannot be split into a host and a suffix, which is a failure and not a missing
    // instance.
    for (const char* name : {"", "host", "host:", "::host"})
        EXPECT_THAT(service.get(alpha.with("Name", name)),
                    FailsWith(CMPI_RC_ERR_FAILED, serviceClass + " Invalid Key format"));

    // An IPv6 host has colons of its own, so the name holds more of them than the one before the
    // suffix and must still lead back to the system six.
    lab.configure({.extra = "[[system]]\nhost = '::1'\nid = 'six'\nuser = 'smis'\npassword_env = 'PATH'\n"});
    EXPECT_EQ(service.exists(must(service.names("six")).at(0)).system, "six");
    // Holds for the whole test: naming and finding the service takes no request to a storage
    // system.
    EXPECT_THAT(lab.requests(), IsEmpty());
}

TEST_F(HardwareIdObjects, ThePrivilegeServiceSupportsNoMethod)
{
    const std::string className = "QUARN_PrivilegeManagementService";
    const ImplementationLibrary privileges = library("libprivilegemanagementservicecore.so");
    const Instance object = must(privileges.instances("alpha")).at(0);
    EXPECT_THAT(object, HasProperties({{"Name", "QUARN Privilege Management Service"},
                                       {"ElementName", "QUARN Privilege Management Service"},
                                       {"StartMode", "automatic"},
                                       {"Caption", unset}}));
    const Path wrong = object.path.with("Name", "Other");
    // The name is compared exactly, including its case.
    for (const char* name : {"Other", "QUARN privilege management service"})
        EXPECT_THAT(privileges.get(object.path.with("Name", name)),
                    FailsWith(CMPI_RC_ERR_NOT_FOUND, className + " instance not found"));

    // As with the hardware-ID service, the method's name is checked before the path, in any case,
    // so the wrong path does not matter.
    for (const char* method : {"AssignAccess", "RemoveAccess", "ChangeAccess", "ShowAccess", "startservice",
                               "StopService", "RequestStateChange"})
        EXPECT_EQ(must(privileges.invoke(wrong, method)).returned, Value(1)) << method;
    // A name outside that list is an error with the right path, not the answer 1.
    EXPECT_THAT(privileges.invoke(object.path, "Nothing"),
                FailsWith(CMPI_RC_ERR_METHOD_NOT_FOUND, className + " Method does not exist"));
    EXPECT_THAT(lab.requests(), IsEmpty());
}

TEST_F(HardwareIdObjects, ControllerConfigurationAnswersAsItsCapabilitiesSay)
{
    const Path configuration = names("QUARN_ControllerConfigurationService").at(0);
    // Answers 1 for each method, in line with the capabilities below, which say that exposing
    // paths and attaching devices are not supported.
    for (const char* method : {"ExposePaths", "HidePaths", "AttachDevice", "DeleteProtocolController"})
        EXPECT_EQ(must(cim.invoke(configuration, method)).returned, Value(1)) << method;
    // The valid types 2 and 5 are the two that CreateStorageHardwareID accepts, fc and iscsi.
    EXPECT_THAT(associators(names("QUARN_StorageSystem").at(0), "QUARN_ControllerMaskingCapabilities"),
                ElementsAre(HasProperties({{"ExposePathsSupported", "false"},
                                           {"AttachDeviceSupported", "false"},
                                           {"ValidHardwareIdTypes", "{2, 5}"}})));
}

} // namespace
} // namespace quarn::test
