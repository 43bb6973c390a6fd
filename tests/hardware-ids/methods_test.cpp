// The methods of the hardware-ID management service.
#include "hardware_id_test.h"

#include <fstream>

namespace quarn::test {
namespace {

/// A call that must fail, with the rest of the message after the class name.
struct Refusal {
    // The text is appended to the class name as it stands, so it carries its own separator, be
    // that a space, a colon or nothing.
    std::string method;
    NamedValues in;
    // The method's own return value, which is independent of the CIM status next to it: 4096 and
    // 4097 both come with CMPI_RC_ERR_FAILED.
    uint32_t code;
    CMPIrc status;
    std::string text;
};

// Adds a table-driven check for calls that must be refused without side effects, and the method
// names and codes that the tables use.
class HardwareIdMethods : public HardwareIdTest {
protected:
    // Makes the calls in turn and compares message, status and return value of each. The arguments
    // are built before this function runs, so IDs created for them are already part of the cache's
    // starting state.
    void expectRefused(const std::vector<Refusal>& refusals)
    {
        const Texts before = cached();
        lab.clearRequests();
        for (const Refusal& refusal : refusals) {
            const Answer answer = invoke(refusal.method, refusal.in);
            EXPECT_THAT(answer, FailsWith(refusal.status, serviceClass + refusal.text));
            EXPECT_EQ(answer.value.returned, Value(refusal.code)) << refusal.text;
        }
        // Checked once for the whole batch: no call may have sent a changing request or touched
        // the cache. Requests that only read are allowed, since changes() drops those ending in
        // "-info".
        EXPECT_THAT(changes(), IsEmpty());
        EXPECT_EQ(cached(), before);
    }

    const std::string createId = "CreateStorageHardwareID";
    const std::string deleteId = "DeleteStorageHardwareID";
    const std::string createCollection = "CreateHardwareIDCollection";
    const std::string addIds = "AddHardwareIDsToCollection";
    // The largest uint32_t, which is also what -1 becomes when converted to that type.
    static constexpr uint32_t allBits = 4294967295;
    static constexpr CMPIrc failed = CMPI_RC_ERR_FAILED;
    static constexpr CMPIrc invalid = CMPI_RC_ERR_INVALID_PARAMETER;
};

// Follows FCP IDs from the cache into a new group and then into an existing one, in the three
// spellings they take on the way.
TEST_F(HardwareIdMethods, NewIdsBecomeAGroupOnTheStorageSystem)
{
    const Path first = create(fc, "200000005E0053AA", "windows");
    // Lower case on purpose: the ID is read back in upper case, while the group and the cache hold
    // it in lower case with a colon between bytes.
    const Path second = create(fc, "200000005e0053bb", "windows");
    const Path third = create(fc, "200000005E0053CC", "windows");
    EXPECT_EQ(text(get(second), "StorageID"), "200000005E0053BB");
    // Creating an ID only caches it. The storage system first hears of it when a group takes it
    // in.
    EXPECT_THAT(changes(), IsEmpty());

    const broker::MethodResult made = must(collect("new \"hosts\"", {first, second}));
    EXPECT_EQ(made.returned, Value(0));
    EXPECT_EQ(made.out["Collection"].path(), collection("new \"hosts\""));
    const Json hosts = group("new \"hosts\"");
    EXPECT_EQ(hosts["initiator-group-type"], "fcp");
    // The call names no OS. It comes from the settings that the IDs were created with.
    EXPECT_EQ(hosts["initiator-group-os-type"], "windows");
    EXPECT_EQ(hosts["initiators"], Json({"20:00:00:00:5e:00:53:aa", "20:00:00:00:5e:00:53:bb"}));
    // The two collected IDs have left the cache, and the third waits for the next call.
    EXPECT_THAT(cached(), ElementsAre("20:00:00:00:5e:00:53:cc"));
    // The path handed out while the ID was cached still finds it as a member of the group.
    EXPECT_THAT(cim.get(first), IsOk());

    EXPECT_EQ(must(addTo("new \"hosts\"", {third})).returned, Value(0));
    EXPECT_THAT(group("new \"hosts\"")["initiators"], SizeIs(3));
    EXPECT_THAT(cached(), IsEmpty());
}

TEST_F(HardwareIdMethods, NamesWithMarkupFormatsOrSqlArePlainData)
{
    // The first name has markup with an entity that must not be decoded, the second has printf
    // conversions, and the last two have the quote that ends an SQL string. Each must come back
    // unchanged from the cache, the request and the group.
    for (const std::string name :
         {"<x a=\"1\">&amp;]]>", "%s%n%x", "it's", "'; DROP TABLE hardware_ids; --"}) {
        const Path host = create(iscsi, name);
        EXPECT_EQ(text(get(host), "StorageID"), name);
        EXPECT_THAT(cached(), ElementsAre(name));

        // Leaves only the requests of this collection for the matcher below.
        lab.clearRequests();
        const Path made = must(collect(name, {host})).out["Collection"].path();
        EXPECT_EQ(made, collection(name));
        EXPECT_THAT(lab.requests(), SentArgument("initiator-group-name", name));
        EXPECT_EQ(group(name)["initiators"], Json({name}));
        EXPECT_THAT(cached(), IsEmpty());
    }
}

TEST_F(HardwareIdMethods, AGroupOfTheDefaultOsTakesAnyOther)
{
    // No setting is given, so the service logs that and has no OS to pass on when it creates the
    // group.
    must(collect("mixed", {create(iscsi, "iqn.a")}));
    EXPECT_THAT(logged(), Contains(HasSubstr("Setting parameter is null")));
    // Covers every request so far, so an os-type with an empty or made-up value would be noticed
    // as well.
    for (const RecordedRequest& request : lab.requests())
        EXPECT_FALSE(request.arguments.contains("os-type")) << request.name;

    // A solaris ID is accepted here, whereas a windows ID is refused by the group db-hosts, which
    // has an OS type of its own.
    must(addTo("mixed", {create(iscsi, "iqn.b", "solaris")}));
    EXPECT_EQ(group("mixed")["initiators"], Json({"iqn.a", "iqn.b"}));
}

TEST_F(HardwareIdMethods, ANameInUseGivesWayToTheFirstFreeNumber)
{
    // In lower case, to show that the search for a free name ignores case.
    lab.insert("alpha", "igroups",
               {{"initiator-group-name", "quarn_collection_1"}, {"initiator-group-type", "fcp"}});
    const Path host = create(iscsi, "iqn.a");
    // The lab already has a db-hosts, so a numbered name is used instead. The first round finds 0
    // free. In the second, 0 is taken by the first and 1 by the group inserted above, which leaves
    // 2.
    for (const char* expected : {"QUARN_COLLECTION_0", "QUARN_COLLECTION_2"}) {
        // The same ID is collected twice: being a member of one group does not keep it out of
        // another.
        const Path made = must(collect("db-hosts", {host})).out["Collection"].path();
        EXPECT_EQ(made, collection(expected));
    }
}

TEST_F(HardwareIdMethods, OnlyAnIdInNoGroupCanBeDeleted)
{
    const Path host = create(iscsi, "iqn.a");
    EXPECT_EQ(must(invoke(deleteId, {{"HardwareID", host}})).returned, Value(0));
    EXPECT_THAT(cim.get(host), FailsWith(CMPI_RC_ERR_NOT_FOUND));
    // The ID is gone from the cache, so deleting it again is refused with 4096.
    expectRefused({{deleteId, {{"HardwareID", host}}, 4096, failed, " HardwareID does not exist"}});

    // This ID is a member of db-hosts. The refusal names the group that holds it, and the code is
    // 4 rather than 4096.
    const Answer member = invoke(deleteId, {{"HardwareID", id("100000005E005301")}});
    EXPECT_THAT(member, FailsWith(failed, HasSubstr("db-hosts")));
    EXPECT_EQ(codeOf(member), "4");
}

TEST_F(HardwareIdMethods, CreatingAnIdChecksItsArguments)
{
    // Gives the last row of the table a cached ID to collide with. The row before it collides with
    // a member of a group instead.
    create(iscsi, "iqn.a");
    // Takes values rather than typed arguments, so that a row can pass the wrong type or NULL.
    const auto in = [](Value type, Value name) { return NamedValues{{"IDType", type}, {"StorageID", name}}; };
    const std::string format =
        " FCP StorageHardwareID's must be passed in the following format: '0102030405060708'";
    // A wrong type is refused even where the number is right, as with a 32-bit 5. An absent
    // StorageID is an invalid parameter, but a NULL one is a plain failure. The three format rows
    // have 15 digits, 17 digits, and 16 characters with a dash among them. The FCP duplicate is
    // spelled in lower case, so the comparison must ignore case.
    expectRefused({
        {createId, {}, 5, invalid, " IDType Must be present"},
        {createId, in(uint32_t{5}, "iqn.b"), 5, invalid, " IDType Must be type UINT16"},
        {createId, {{"IDType", fc}}, 5, invalid, " StorageID Must be present"},
        {createId, in(fc, fc), 5, invalid, " StorageID Must be type String"},
        {createId, in(fc, Value::null(CMPI_string)), 5, failed, " StorageID has NULL value"},
        {createId,
         {{"IDType", iscsi}, {"StorageID", "iqn.b"}, {"Setting", "linux"}},
         5,
         invalid,
         " Setting Must be type REFERENCE"},
        {createId, in(uint16_t{3}, "x"), 4097, failed, " HardwareID type must be 'iscsi' or 'fcp'"},
        {createId, in(fc, "200000005E0053A"), 5, failed, format},
        {createId, in(fc, "200000005E0053AAA"), 5, failed, format},
        {createId, in(fc, "20000000-E0053AA"), 5, failed, format},
        {createId, in(fc, "100000005e005301"), 4096, failed, " HardwareID already exists"},
        {createId, in(iscsi, "iqn.a"), 4096, failed, " HardwareID already exists"},
    });

    // The length is right but ZZ is not hexadecimal, which gives a message and a code different
    // from those of the format rows.
    const Answer notHexadecimal = invoke(createId, in(fc, "200000005E0053ZZ"));
    EXPECT_THAT(notHexadecimal, FailsWith(failed, HasSubstr("hexadecimal")));
    EXPECT_EQ(codeOf(notHexadecimal), "4294967295");
    EXPECT_EQ(codeOf(invoke(createId, in(iscsi, ""))), "4");
    // The ID from the start is still the only one, so neither of the last two calls cached
    // anything.
    EXPECT_THAT(cached(), ElementsAre("iqn.a"));
}

TEST_F(HardwareIdMethods, ReferencesMustNameObjectsOfThisSystem)
{
    // A valid ID, but one of another system: every method called on alpha has to refuse it.
    const Path onBeta = id("100000005E005311");
    const Path hosts = collection("db-hosts");
    // Has the InstanceID key, but with NULL as its value.
    const Path keyless = hosts.with("InstanceID", Value::null(CMPI_string));
    // Always passes an ElementName, because a missing one is reported first and would hide the
    // fault in HardwareIDs.
    const auto ids = [](Value value) { return NamedValues{{"ElementName", "new"}, {"HardwareIDs", value}}; };
    const auto one = [&](const Value& element) { return ids(Value::array(CMPI_string, {element})); };
    const std::string required = ":HardwareIDs parameter is required to create a collection";
    const std::string mismatched = " InstanceIDcontains mismatched filer information";
    // The code for a bad argument depends on the method: deleting and adding answer 4, creating an
    // ID answers 5, and creating a collection answers all bits set. The separators in the messages
    // vary too and are compared exactly.
    expectRefused({
        {deleteId, {}, 4, invalid, " HardwareID parameter missing"},
        {deleteId, {{"HardwareID", "x"}}, 4, invalid, " HardwareID Must be type REFERENCE"},
        {deleteId, {{"HardwareID", Value::null(CMPI_ref)}}, 4, invalid, " HardwareID parameter is NULL"},
        {deleteId, {{"HardwareID", onBeta}}, 4, invalid, mismatched},
        {deleteId, {{"HardwareID", keyless}}, 4, invalid, " HardwareID has NULL InstanceID"},
        {addIds, {{"Collection", keyless}}, 4, invalid, " Collection has NULL InstanceID"},
        {createId,
         {{"IDType", iscsi}, {"StorageID", "iqn.b"}, {"Setting", keyless}},
         5,
         invalid,
         ":QUARN_StorageClientSettingData.InstanceID is NULL"},
        {addIds, {}, 4, invalid, "Collection parameter missing"},
        {addIds, {{"Collection", "x"}}, 4, invalid, " Collection Must be type REFERENCE"},
        {addIds, {{"Collection", Value::null(CMPI_ref)}}, 4, invalid, "Collection parameter is NULL"},
        {addIds, {{"Collection", hosts}}, 4, invalid, required},
        {createCollection, {}, allBits, invalid, " ElementName Must be present"},
        {createCollection, ids(Value::null(CMPI_stringA)), allBits, invalid, required},
        {createCollection, ids("x"), allBits, invalid, ":HardwareIDs parameter must be string array"},
        {createCollection, one(Value::null(CMPI_string)), allBits, invalid,
         "HardwareIDsmust be of type string"},
        {createCollection, one("root/quarn:"), allBits, invalid,
         ": HardwareIDs must reference QUARN_StorageHardwareID instances"},
        {createCollection, one(toText(hosts)), allBits, invalid,
         ":HardwareIDs must references of QUARN_StorageHardwareID instances encoded as strings"},
        {createCollection, one("QUARN_StorageHardwareID.Name=1"), allBits, invalid, " InstanceID is NULL"},
        {createCollection, one(toText(onBeta)), allBits, failed, ": HardwareIDs parameter not in this filer"},
    });
    // In order: a quote never closed, a text that ends in an escape, a key without a value, text
    // after the closing quote, and no key after a dot. They fail as unreadable paths, unlike the
    // readable ones in the table that name the wrong thing.
    for (const char* malformed :
         {"A.InstanceID=\"x", "A.InstanceID=\"x\\", "A.InstanceID", "A.B=\"x\"y", "A=1"})
        EXPECT_THAT(invoke(createCollection, one(malformed)), FailsWith(failed, HasSubstr("object path")))
            << malformed;

    // The name contains an equals sign, a comma and a slash, which also separate the parts of an
    // object path.
    const std::string key = "instanceid=\"" + text(create(iscsi, "iqn.a=b,c/d"), "InstanceID") + '"';
    // Class and key may be in any case, and a scheme, host, port and namespace may come first. The
    // last opening has an IPv6 host and another key whose value is an escaped quote and a comma,
    // so the parser must not end the value at either.
    for (const char* opening :
         {"quarn_storagehardwareid.", "//cim.example:5989/root/quarn:QUARN_StorageHardwareID.",
          "https://[::1]/root/quarn:QUARN_StorageHardwareID.Other=\"\\\",\","})
        EXPECT_THAT(invoke(createCollection, one(opening + key)), IsOk()) << opening;
}

TEST_F(HardwareIdMethods, IdsMustFitEachOtherAndTheGroup)
{
    const Path linuxFc = id("100000005E005304");
    const Path windowsFc = id("100000005E005303");
    const Path linuxIscsi = create(iscsi, "iqn.a", "linux");
    // The key keeps its form and system but matches no ID, so the refusal comes from the lookup
    // and not from the parser.
    const Path unknown = linuxIscsi.with("InstanceID", text(linuxIscsi, "InstanceID") + "x");
    const Path hosts = collection("db-hosts");
    const Path gone = hosts.with("InstanceID", text(hosts, "InstanceID") + "x");
    // Fills in the arguments of both methods, so that one helper serves creating as well as
    // adding.
    const auto in = [](const Path& group, const std::vector<Path>& ids) {
        return NamedValues{{"ElementName", "new"}, {"Collection", group}, {"HardwareIDs", pathTexts(ids)}};
    };
    const std::string types = "HardwareID types must all be 'iscsi' or 'fcp'";
    // The same mixture of types is 4098 when creating and 4 when adding, but an unknown ID is 4096
    // for both. In the last two rows the group meets a single ID, once with another OS and once
    // with another type, so that each of the two messages is provoked on its own.
    expectRefused({
        {createCollection, in(hosts, {}), 5, failed, "At least one HardwareID must be passed"},
        {createCollection, in(hosts, {linuxFc, unknown}), 4096, failed, " HardwareID does not exist"},
        {createCollection, in(hosts, {linuxFc, linuxIscsi}), 4098, failed, types},
        {createCollection, in(hosts, {linuxFc, windowsFc}), 4098, failed,
         "HardwareID OS's must all be same type"},
        {addIds, in(hosts, {unknown}), 4096, failed, " HardwareID does not exist"},
        {addIds, in(hosts, {linuxFc, linuxIscsi}), 4, failed, types},
        {addIds, in(gone, {linuxFc}), 4, failed, " Igroup does not exist"},
        {addIds, in(hosts, {windowsFc}), 4, failed, " Hardware ID's and iGroup OS don't match"},
        {addIds, in(hosts, {linuxIscsi}), 4, failed, " Hardware ID's and iGroup Type don't match"},
    });
}

TEST_F(HardwareIdMethods, UnsupportedNamesComeBeforeThePathAndUnknownOnesAfter)
{
    const Path wrong = alpha.with("Name", "elsewhere:StorageHardwareIDManagementService");
    // These names are recognized in any case and answered with 1 before the path is looked at, so
    // even a path to another host succeeds.
    for (const char* method : {"CreateGatewayPathID", "startservice", "StopService", "RequestStateChange"})
        EXPECT_EQ(must(service.invoke(wrong, method)).returned, Value(1)) << method;
    // A name that is not known gets as far as the path check, which fails first here. With the
    // right path, below, the method itself is reported.
    EXPECT_THAT(service.invoke(wrong, "Nothing"),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, serviceClass + " Instance not found"));

    const Answer unknown = invoke("Nothing", {});
    EXPECT_THAT(unknown, FailsWith(CMPI_RC_ERR_METHOD_NOT_FOUND, "Nothing"));
    // The call never reached a method, so there is no return value at all, not even a code for
    // failure.
    EXPECT_EQ(unknown.value.returned.type(), CMPI_null);
}

TEST_F(HardwareIdMethods, AFailureAtAnyRequestBeforeTheChangeIsCompleteUndoesIt)
{
    // Creating an ID first asks the storage system whether it exists. If that fails, nothing may
    // be cached.
    lab.fail({.times = 1, .how = Refuse{}});
    EXPECT_EQ(codeOf(invoke(createId, {{"IDType", iscsi}, {"StorageID", "iqn.a"}})), "4");
    EXPECT_THAT(cached(), IsEmpty());

    // Two IDs make six requests before the change is complete: one for the name, two lookups, one
    // creation and two additions. The codes below must match that count.
    const std::vector<Path> ids{create(iscsi, "iqn.a"), create(iscsi, "iqn.b")};
    const Json before = lab.read("alpha", "igroups");
    // The name is looked up, then each ID; the group is made, and each ID is added.
    const Texts codes{"4294967295", "4", "4", "4", "4", "4"};
    // Each round lets that many requests through and fails the next one. With 4, the group exists
    // when adding the first ID fails, so it has to be destroyed again.
    for (int request = 0; request < std::ssize(codes); ++request) {
        // With the second, the storage system carries the request out but its answer is lost.
        for (Fault fault : {Fault{.how = Refuse{}}, Fault{.how = IllFormed{}}}) {
            SCOPED_TRACE(testing::Message() << "request " << request << ", fault " << fault.how.index());
            fault.skip = request;
            fault.times = 1;
            lab.fail(fault);
            const Answer answer = collect("new", ids);
            EXPECT_THAT(answer, FailsWith(failed));
            EXPECT_EQ(codeOf(answer), codes[request]);
            // Stops the test at the first difference, because every later round counts on starting
            // from this same state.
            ASSERT_EQ(lab.read("alpha", "igroups"), before);
            EXPECT_THAT(cached(), ElementsAre("iqn.a", "iqn.b"));
        }
    }

    // The last request only fetches the new path.
    lab.fail({.skip = static_cast<int>(codes.size()), .how = Refuse{}});
    // Skipping six requests hits the seventh. By then the group is complete, so it stays: the code
    // is 0 and only the path is missing, although the status reports the failure.
    const Answer answer = collect("new", ids);
    EXPECT_THAT(answer, FailsWith(failed));
    EXPECT_EQ(codeOf(answer), "0");
    EXPECT_TRUE(answer.value.out["Collection"].isNull());
    EXPECT_EQ(group("new")["initiators"], Json({"iqn.a", "iqn.b"}));
}

TEST_F(HardwareIdMethods, UndoingGoesBackwardsAndOnAfterAFailure)
{
    const std::vector<Path> ids{create(iscsi, "iqn.a"), create(iscsi, "iqn.b"), create(iscsi, "iqn.c")};
    // The first two additions succeed and the third is refused. The reason sets this failure apart
    // from those of the undoing, which must not replace it in the message.
    lab.fail({.request = "igroup-add", .skip = 2, .how = Refuse{.reason = "The first failure"}});
    lab.fail({.request = "igroup-remove", .how = Refuse{}});
    lab.fail({.request = "igroup-destroy", .how = Refuse{}});

    EXPECT_THAT(collect("new", ids), FailsWith(failed, HasSubstr("The first failure")));
    // Members leave in reverse order, and the group goes last. Each step is tried although the one
    // before it failed. There is no removal of iqn.c, because its addition was clearly refused.
    EXPECT_THAT(changes(), ElementsAre("igroup-create", "igroup-add iqn.a", "igroup-add iqn.b",
                                       "igroup-add iqn.c", "igroup-remove iqn.b forced",
                                       "igroup-remove iqn.a forced", "igroup-destroy forced"));
}

TEST_F(HardwareIdMethods, AnIdWhoseAddingWentUnansweredIsTakenOutToo)
{
    const std::vector<Path> ids{create(iscsi, "iqn.a", "linux"), create(iscsi, "iqn.b", "linux")};
    const Json before = lab.read("alpha", "igroups");
    // The second addition is carried out but its answer cannot be read, so the service cannot know
    // whether iqn.b is in the group.
    lab.fail({.request = "igroup-add", .skip = 1, .times = 1, .how = IllFormed{}});

    const Answer answer = addTo("web-hosts", ids);
    EXPECT_THAT(answer, FailsWith(failed));
    EXPECT_EQ(codeOf(answer), "4");
    // Unlike a refused ID, iqn.b is removed as well. The group is not destroyed, since it existed
    // before the call.
    EXPECT_THAT(changes(), ElementsAre("igroup-add iqn.a", "igroup-add iqn.b", "igroup-remove iqn.b forced",
                                       "igroup-remove iqn.a forced"));
    EXPECT_EQ(lab.read("alpha", "igroups"), before);
    EXPECT_THAT(cached(), ElementsAre("iqn.a", "iqn.b"));
}

TEST_F(HardwareIdMethods, ARefusedGroupIsNotDestroyedAndOldMembersStay)
{
    const Path host = create(iscsi, "iqn.a", "linux");
    const Json before = lab.read("alpha", "igroups");
    // A refused creation means that this call made no group, so the undoing must not destroy one
    // of that name.
    lab.fail({.request = "igroup-create", .how = Refuse{.number = 9004}});
    EXPECT_EQ(codeOf(collect("new", {host})), "4");
    EXPECT_THAT(changes(), ElementsAre("igroup-create"));

    // The second ID is in web-hosts already, so the call fails as a whole. The new ID must end up
    // outside the group, while the old member must keep its place and not be removed as part of
    // the undoing.
    const Answer answer = addTo("web-hosts", {host, id("iqn.2010-01.com.example:web1")});
    EXPECT_THAT(answer, FailsWith(failed, HasSubstr("already in web-hosts")));
    EXPECT_EQ(codeOf(answer), "4");
    EXPECT_EQ(lab.read("alpha", "igroups"), before);
    EXPECT_THAT(cached(), ElementsAre("iqn.a"));
}

TEST_F(HardwareIdMethods, ACacheThatCannotBeWrittenUndoesTheAdding)
{
    const Path host = create(iscsi, "iqn.a", "linux");
    const Json before = lab.read("alpha", "igroups");
    // SQLite only reads a file whose header asks for a later version to write it.
    constexpr int writeVersionOffset = 18;
    // Opening for reading and writing keeps the rest of the file, and the temporary stream closes
    // at the end of the statement, so the byte is written before the next call.
    std::fstream(lab.stateDirectory() + "/hardware-ids.db").seekp(writeVersionOffset).put(99);

    // Both calls are made while the list is built, before the first check runs.
    for (const Answer& answer : {addTo("web-hosts", {host}), collect("new", {host})}) {
        EXPECT_THAT(answer, FailsWith(failed, HasSubstr("hardware-ids.db")));
        EXPECT_EQ(codeOf(answer), "4");
    }
    // Shows that the failure came after the ID had been added, so the unchanged groups below are
    // the result of undoing.
    EXPECT_THAT(changes(), Contains("igroup-add iqn.a"));
    EXPECT_EQ(lab.read("alpha", "igroups"), before);
    EXPECT_THAT(cached(), ElementsAre("iqn.a"));
}

} // namespace
} // namespace quarn::test
