/*
 * Exercises the protocol controllers, which present a storage system's initiator groups as CIM
 * instances: reading their properties, selecting them by hint, renaming and deleting. Changes go
 * in through the CIM interface and are checked either by reading the instance again or by looking
 * at the lab's data and requests. The lab can be told to refuse a request, which shows how an
 * error from the system reaches the caller.
 */
#include "filters/masking.h"
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {
namespace {

struct Controllers : ModelTest {
    Instance controller(const char* name) { return find("QUARN_ProtocolController", "Name", name); }
};

TEST_F(Controllers, Properties)
{
    EXPECT_THAT(controller("db-hosts"), HasProperties({{"ElementName", "Database cluster"},
                                                       {"SystemName", "QUARN:alpha"},
                                                       {"HealthState", "5"},
                                                       {"NameFormat", "1"},
                                                       {"OtherNameFormat", "Mapped LUN Path"},
                                                       {"EnabledDefault", "2"},
                                                       {"EnabledState", "5"},
                                                       {"RequestedState", "12"},
                                                       {"OperationalStatus", "NULL"}}));
}

TEST_F(Controllers, Hints)
{
    // Beta gets a group with an initiator of its own, so that the hints for initiator, protocol
    // and name each have something to single out.
    lab.insert("beta", "igroups",
               {{"initiator-group-name", "extra"},
                {"initiator-group-type", "iscsi"},
                {"initiators", {"iqn.2026-01.example:extra"}}});
    // The groups are compared in order. A name that matches nothing gives an empty list and no
    // error, a null text for the protocol selects everything, and with MMPC_FILTER_NONE the text
    // is ignored.
    const struct {
        MMPC_FILTER code;
        const char* text;
        Texts groups;
    } cases[] = {
        {MMPC_FILTER_NONE, "not read", {"mail-hosts", "search-hosts", "extra"}},
        {MMPC_FIILTER_INITIATOR, "iqn.2026-01.example:extra", {"extra"}},
        {MMPC_FILTER_LUNPATH, "/vol/mail/store", {"mail-hosts"}},
        {MMPC_FILTER_PROTOCOL, "iscsi", {"search-hosts", "extra"}},
        {MMPC_FILTER_IGROUP, "extra", {"extra"}},
        {MMPC_FILTER_IGROUP, "absent", {}},
        {MMPC_FILTER_PROTOCOL, nullptr, {"mail-hosts", "search-hosts", "extra"}},
    };
    const auto controllers = library("libprotocolcontrollercore.so");
    for (const auto& [code, text, groups] : cases)
        EXPECT_EQ(texts(must(controllers.associators("beta", code, text)), "Name"), groups) << code;

    for (const int code : {4, 6})
        EXPECT_THAT(controllers.associatorNames("beta", code),
                    FailsWith(CMPI_RC_ERR_FAILED, "QUARN_ProtocolController Illegal filter type specified"));
}

TEST_F(Controllers, RenamingTakesOnlyTheElementName)
{
    Instance changed = controller("web-hosts");
    changed.properties.set("ElementName", "Web farm");

    // The property list names only Caption, so the call succeeds and the new ElementName is not
    // applied. The second call lists it in lower case and it takes effect.
    require(cim.modify(changed, {"Caption"}));
    EXPECT_EQ(text(get(changed.path), "ElementName"), "web-hosts");
    require(cim.modify(changed, {"elementname"}));
    EXPECT_EQ(text(get(changed.path), "ElementName"), "Web farm");

    // An empty name and a null one are both refused as invalid parameters.
    for (const Value& bad : {Value(""), Value::null(CMPI_string)}) {
        changed.properties.set("ElementName", bad);
        EXPECT_THAT(cim.modify(changed), FailsWith(CMPI_RC_ERR_INVALID_PARAMETER));
    }
    changed.properties.set("ElementName", "Refused");
    lab.fail({.request = "igroup-set-alias", .how = Refuse{.reason = "Read-only"}});
    EXPECT_THAT(cim.modify(changed), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Read-only")));
    // After the refusal a fresh reading still gives the name from the last successful change.
    EXPECT_EQ(text(get(changed.path), "ElementName"), "Web farm");
}

TEST_F(Controllers, AnAliasWithMarkupFormatsOrSqlIsPlainData)
{
    Instance changed = controller("web-hosts");
    // Each name has characters that mean something to XML, printf or SQL. It must arrive in the
    // request unchanged and come back the same, so a missing or doubled escape on either way would
    // show.
    for (const std::string name : {"<x a=\"1\">&amp;]]>", "%s%n%x", "it's", "'; DROP TABLE x; --"}) {
        changed.properties.set("ElementName", name);
        lab.clearRequests();
        require(cim.modify(changed));
        EXPECT_THAT(lab.requests(), SentArgument("alias", name));
        EXPECT_EQ(text(get(changed.path), "ElementName"), name);
    }
}

TEST_F(Controllers, DeletingDestroysAGroupDespiteItsLuns)
{
    const Instance doomed = controller("db-hosts");
    require(cim.remove(doomed.path));
    // Looks in the simulated system itself, so the group is known to be gone there and not just
    // from the CIM view.
    EXPECT_THAT(lab.read("alpha", "igroups", {{"initiator-group-name", "db-hosts"}}), IsEmpty());

    EXPECT_THAT(cim.get(doomed.path), FailsWith(CMPI_RC_ERR_NOT_FOUND, "No such instance"));
    // doomed was read before the deletion, so both calls work with a path that used to be valid
    // and must answer that it is not found.
    for (const Status& again : {cim.remove(doomed.path), cim.modify(doomed)})
        EXPECT_THAT(again, FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_ProtocolController: No such instance"));
}

} // namespace
} // namespace quarn::test
