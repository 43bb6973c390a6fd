/*
 * Checks the quota identities, the quota entries with their links to principals and trees, and the
 * quota report records. A test changes the quota rows of alpha, or makes the request that lists
 * them fail, and then reads the outcome from a library directly or through cim and the association
 * helpers. Paths are usually taken before the rows change, because the question is what an old
 * path still leads to. The changes within a test build on each other, so the order of its steps
 * matters.
 */
#include "files_test.h"
#include "filters/files.h"
#include "harness/quota_report.h"

namespace quarn::test {
namespace {

const std::string toTree = "QUARN_FSQuotaAppliesToTree";
const std::string toPrincipal = "QUARN_FSQuotaAppliesToPrincipal";

class Quotas : public FilesTest {
protected:
    // The order of the library is kept, and callers index into it: for "build" the user must come
    // before the group.
    std::vector<Instance> principalsNamed(const char* name)
    {
        return must(identities.associators("alpha", FSQIDENTITY_FILTER_NAME, name));
    }

    ImplementationLibrary identities = library("libfsdomainidentitycore.so");
};

TEST_F(Quotas, NameEachPrincipalOnce)
{
    // PrincipalType is 2 for a user and 3 for a group. DomainType is expected to be 3 for the name
    // with a domain prefix and 2 for the others.
    const auto principal = [](const char* name, const char* type, const char* domain) {
        return HasProperties({{"Caption", name}, {"PrincipalType", type}, {"DomainType", domain}});
    };
    EXPECT_THAT(must(identities.instances("alpha")),
                ElementsAre(principal("alice", "2", "2"), principal("EXAMPLE\\alice", "2", "3"),
                            principal("*", "2", "2"), principal("build", "2", "2"),
                            principal("build", "3", "2")));
    EXPECT_THAT(principalsNamed("alice"), SizeIs(1));
    EXPECT_THAT(must(identities.names("beta")), IsEmpty());
    // A filter code that the library does not know must give an error, not an empty list.
    for (const int code : {0, 4})
        EXPECT_THAT(identities.associatorNames("alpha", code),
                    FailsWith(CMPI_RC_ERR_FAILED, "QUARN_FSDomainIdentity Unknown enumeration filter type"));
}

TEST_F(Quotas, AUserAndAGroupOfOneNameStayApart)
{
    // Both paths are read before any row is erased, since the lookups below reuse them.
    const Path user = principalsNamed("build").at(0).path;
    const Path group = principalsNamed("build").at(1).path;
    EXPECT_EQ(text(must(identities.get(group)), "PrincipalType"), "3");
    EXPECT_THAT(reached(user, toPrincipal, "QuotaType"), ElementsAre("5"));
    EXPECT_THAT(reached(group, toPrincipal, "QuotaType"), ElementsAre("6", "3"));

    // Without its group rows the group's path still resolves, but to the user of the same name. It
    // is not found once no row for "build" is left.
    lab.erase("alpha", "quotas", {{"quota-type", "group"}});
    EXPECT_EQ(must(identities.get(group)).path, user);
    lab.erase("alpha", "quotas", {{"quota-target", "build"}});
    EXPECT_THAT(identities.get(group),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_FSDomainIdentity No such instance"));
}

TEST_F(Quotas, AnEntryLeadsToAllItsPrincipalsWhileItCanBeRead)
{
    // Taken before the insert, so this path can only name an entry that already existed.
    const Path entry = associatorNames(principalsNamed("alice").at(0).path, toPrincipal).at(0);
    // The same principals within a tree are another entry.
    lab.insert("alpha", "quotas",
               {{"quota-type", "user"},
                {"quota-target", "alice,EXAMPLE\\alice"},
                {"volume", "home"},
                {"tree", "t"}});
    EXPECT_THAT(reached(entry, toPrincipal, "Caption"), ElementsAre("alice", "EXAMPLE\\alice"));

    // The refusal is used up by one request, so the lookup after the erase reads real data again.
    // It goes through cim because the failure itself is checked: an unreadable list must not look
    // like an entry without principals.
    lab.fail({.request = "quota-list-info", .times = 1, .how = Refuse{}});
    EXPECT_THAT(cim.associatorNames(entry, {.assocClass = toPrincipal}),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Refused by the test")));
    // The inserted row has no file limit and stays. With the entry's own row gone, its path leads
    // to an empty list, where the refused read gave an error.
    lab.erase("alpha", "quotas", {{"file-limit", 100000}});
    EXPECT_THAT(associatorNames(entry, toPrincipal), IsEmpty());
}

TEST_F(Quotas, ApplyToTheDirectoryThatIsTheirTree)
{
    lab.insert("alpha", "quotas", {{"quota-type", "tree"}, {"volume", "home"}, {"tree", "projects/sub"}});
    // directory() throws unless exactly one object has the name, so these mounts must be exported
    // before the cases look them up.
    for (const char* mount : {"/vol/home/", "/vol/home/projects/sub", "/export/vol/home/projects"})
        addExport(mount);
    // A path leads to the quotas of exactly its own tree: projects/sub has the tree quota inserted
    // above and none of those of projects. A leading /export makes no difference, and a volume's
    // own root, with or without the final slash, has no tree quotas.
    const std::pair<const char*, Texts> cases[] = {
        {"/vol/home/projects", {"4", "5", "6"}},
        {"/export/vol/home/projects", {"4", "5", "6"}},
        {"/vol/home/projects/sub", {"4"}},
        {"/vol/home", {}},
        {"/vol/home/", {}},
        {"/etc", {}},
    };
    for (const auto& [mount, types] : cases)
        EXPECT_EQ(reached(directory(mount), toTree, "QuotaType"), types) << mount;

    // This direction gives one directory, although /export/vol/home/projects also leads to an
    // entry of type 5.
    EXPECT_THAT(reached(find("QUARN_FSQuotaConfigEntry", "QuotaType", "5").path, toTree, "Name"),
                ElementsAre("/vol/home/projects"));
    EXPECT_THAT(associatorNames(find("QUARN_FSQuotaConfigEntry", "QuotaType", "3").path, toTree), IsEmpty());
}

TEST_F(Quotas, TheTreeAssociationSkipsAFailingSystemAndOnlyChecksThatItsEndsExist)
{
    // With beta first, its failure comes before alpha is read, so the three links show that the
    // enumeration went on.
    lab.configure({.systems = Names{"beta", "alpha"}});
    lab.fail({.system = "beta", .request = "quota-list-info", .how = Refuse{}});
    const std::vector<Path> links = names(toTree);
    ASSERT_THAT(links, SizeIs(3));
    EXPECT_THAT(logged(), ElementsAre(testing::StartsWith("Unable to get Filer data: " + lab.host("beta") +
                                                          ", reason: ")));

    // /etc has no tree quotas, as the test above shows, yet the altered link is accepted: get does
    // not check that its two ends belong together.
    EXPECT_THAT(cim.get(links[0].with("Antecedent", directory("/etc"))), IsOk());
    lab.erase("alpha", "quotas", {{"quota-type", "tree"}});
    EXPECT_THAT(cim.get(links[0]),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_FSQuotaAppliesToTreeInstance not found"));
}

TEST_F(Quotas, AReportBecomesWholeRecordsAndNothingElseIsOffered)
{
    const ImplementationLibrary reports = library("libfsqreportrecordcore.so");
    const std::vector<Instance> records = quotaReportRecords(reports, "alpha", {"Active"});
    ASSERT_THAT(texts(records, "QuotaType"), ElementsAre("4", "2", "2", "5", "6", "3"));
    // Limits and usage have one place for each entry of ResourceType, and a limit that is not set
    // is NULL in its place. {53687091200, NULL} is therefore a first limit of 50 * 1024^3 and no
    // second one.
    EXPECT_THAT(records[0], HasProperties({{"HardLimit", "{53687091200, NULL}"},
                                           {"SoftLimit", "{42949672960, NULL}"},
                                           {"AmountUsed", "{21474836480, 8150}"},
                                           {"ResourceType", "{2, 5}"},
                                           {"SoftLimitGracePeriod", "NULL"},
                                           {"Active", "true"},
                                           {"Monitored", "true"},
                                           {"PrincipalID", "NULL"},
                                           {"FileSystem", "home"}}));
    EXPECT_THAT(records[1], HasProperties({{"SoftLimit", "{NULL, 90000}"}, {"TreeName", "NULL"}}));
    EXPECT_THAT(records[3], HasProperties({{"HardLimit", "{NULL, 1000}"},
                                           {"PrincipalID", "build"},
                                           {"TreeName", "/vol/home/projects"}}));
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value. The entry keeps it
    // where records[3] has NULL.
    EXPECT_THAT(find("QUARN_FSQuotaConfigEntry", "QuotaType", "5"),
                HasProperties({{"HardLimit", "{18446744073709551615, 1000}"}}))
        << "an entry of the same row keeps the storage system's own value";
    EXPECT_THAT(quotaReportRecords(reports, "beta"), IsEmpty());

    const auto refusal = [](const std::string& operation) {
        return FailsWith(CMPI_RC_ERR_NOT_SUPPORTED,
                         "QUARN_FSQuotaReportRecord: " + operation + " not supported");
    };
    EXPECT_THAT(reports.names("alpha"), refusal("enumInstanceNames"));
    EXPECT_THAT(reports.instances("alpha"), refusal("enumInstances"));
    EXPECT_THAT(reports.associatorNames("alpha"), refusal("getAssociatorPath"));
    EXPECT_THAT(reports.get(reports.source), refusal("getInstance"));
}

} // namespace
} // namespace quarn::test
