/*
 * Renames one LUN by modifying its ElementName through the volume library, then checks the
 * returned count, the path read back and the requests that reached the simulated storage system.
 * The helper clears the request log before each modification, so earlier requests cannot satisfy
 * an expectation. A name may be relative to the LUN's volume or a full path inside it.
 */
#include "fixture.h"

namespace quarn::test {
namespace {

struct Rename : JobTest {
    Response<int> rename(const Value& name, const PropertyList& properties = {})
    {
        Instance changed{data};
        changed.properties.set("ElementName", name);
        lab.clearRequests();
        return volumes.modify(changed, properties);
    }

    std::string pathNow() { return text(must(volumes.get(data)), "ElementName"); }

    // Read once, before any rename. It still finds the LUN afterwards, since this object path does
    // not depend on the LUN's name.
    const Path data = lun("/vol/db/data").path;
};

TEST_F(Rename, MovesTheLunWithinItsVolume)
{
    const std::pair<std::string, std::string> cases[] = {
        {"q1/lunA", "/vol/db/q1/lunA"},       {"lunB", "/vol/db/lunB"},
        {"/vol/db/q2/..x", "/vol/db/q2/..x"}, {std::string(504, 'n'), "/vol/db/" + std::string(504, 'n')},
        {"%s<&>", "/vol/db/%s<&>"},
    };
    // Each case starts where the last one left the LUN: lunB is resolved from /vol/db/q1/lunA and
    // still lands in /vol/db, the volume and not the current directory. The longest name makes a
    // path of 8 + 504 = 512 characters, the most that is accepted.
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(must(rename(name, {"Caption", "elementname"})), 1);
        EXPECT_EQ(pathNow(), path);
    }
    EXPECT_THAT(lab.read("alpha", "lun-maps", {{"path", pathNow()}}), Not(IsEmpty()));
}

TEST_F(Rename, NamesWithMarkupFormatsOrSqlArePlainDataOnTheWireAndInTheJobs)
{
    for (const std::string name : {"<x a=\"1\">&amp;]]>", "%s%n%x", "it's", "'; DROP TABLE jobs; --"}) {
        const std::string path = "/vol/db/" + name;
        EXPECT_EQ(must(rename(name)), 1);
        EXPECT_THAT(lab.requests(), SentArgument("new-path", path));
        EXPECT_EQ(pathNow(), path);

        const Path job = addJob(cim, {.parameter = "/vol/db/scratch", .affectedKey = path.c_str()});
        EXPECT_THAT(associatorNames(job, "QUARN_JobAffectedStorageVolume"), ElementsAre(data)) << name;
    }
    EXPECT_THAT(must(jobs.names("alpha")), SizeIs(4));
}

TEST_F(Rename, SendsNothingWhenNothingChanges)
{
    // A rename needs ElementName in the property list, if one is given, and a value that is not
    // null.
    for (const auto& [name, properties] : {std::pair<Value, PropertyList>{"/vol/db/data", {}},
                                           {"data", {}},
                                           {"other", {"Caption"}},
                                           {Value::null(CMPI_string), {"ElementName"}}}) {
        EXPECT_EQ(must(rename(name, properties)), 0) << testing::PrintToString(name);
        EXPECT_THAT(lab.requestNames(), Not(Contains("lun-move"))) << testing::PrintToString(name);
    }
}

TEST_F(Rename, RefusesANameThatIsNoneInTheVolume)
{
    for (const std::string& name : Texts{"", ".", "..", "../web/x", "a//b", "a/", "a/./b", "/vol/web/x",
                                         "/vol/db", "/vol/db/", "/vol/dbx/y", "/x", std::string(505, 'n')}) {
        EXPECT_THAT(rename(name), FailsWith(CMPI_RC_ERR_INVALID_PARAMETER)) << name;
        EXPECT_THAT(lab.requestNames(), Not(Contains("lun-move"))) << name;
    }
}

TEST_F(Rename, ReportsARefusalAndAMissingLun)
{
    const Response<int> taken = rename("logs");
    EXPECT_THAT(taken, FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("/vol/db/logs already exists")));
    EXPECT_EQ(taken.value, 0);
    EXPECT_EQ(pathNow(), "/vol/db/data");

    // A LUN still has this path, but not the serial number that data stands for.
    lab.update("alpha", "luns", {{"path", "/vol/db/data"}}, {{"serial-number", "another"}});
    EXPECT_THAT(rename("x"), FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_StorageVolume: No such instance"));
}

} // namespace
} // namespace quarn::test
