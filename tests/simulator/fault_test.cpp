/*
 * Plants faults in a simulated lab and checks what the client gets to see of them, and whether the
 * request took effect all the same. Lab::fail() takes a Fault that chooses requests by system and
 * name, may skip some and may be limited in number; its how says what happens to them. heal() or
 * reset() ends the faults, which otherwise last beyond a single request.
 */
#include "client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace quarn::test {
namespace {

TEST(SimulatorFaults, StrikeOnlyTheChosenRequests)
{
    Lab lab;
    Client alpha(lab, "alpha");
    Client beta(lab, "beta");
    // With one skipped and two struck, the verdicts run passed, 42, 42, passed. The requests sent
    // in between, to the other system or by another name, must not use up either count.
    lab.fail({.system = "beta", .request = "snmp-status", .skip = 1, .times = 2, .how = Refuse{42, "a < b"}});
    for (const char* expected : {"passed", "42", "42", "passed"}) {
        EXPECT_EQ(alpha.send("snmp-status").verdict(), "passed");
        EXPECT_EQ(beta.send("system-get-info").verdict(), "passed");
        EXPECT_EQ(beta.send("snmp-status").verdict(), expected);
    }

    // Empties the record, so that the names compared at the end are just those of the two requests
    // that follow.
    lab.clearRequests();
    lab.fail({.how = MissingElements{}});
    // Takes the disk entries and their children alike: three nodes are found, and none has a text
    // of its own.
    EXPECT_EQ(beta.send("disk-list-info").select("//disk-info | //disk-info/*"), (Names{"", "", ""}));
    lab.heal();
    EXPECT_EQ(beta.send("lun-list-info").select("//path").size(), 2U);
    EXPECT_EQ(lab.requestNames(), (Names{"disk-list-info", "lun-list-info"}));
}

TEST(SimulatorFaults, LookRightToTheClient)
{
    const struct {
        Fault fault;
        CURLcode outcome;
        long status;
        const char* verdict;
        // Whether the change was made, whatever the client was told. A dropped or ill-formed reply
        // hides a change that did happen, while a planted reply says passed though nothing was
        // done.
        bool carriedOut;
    } cases[] = {
        {{.how = Refuse{9029}}, CURLE_OK, 200, "9029", false},
        {{.how = HttpError{503}}, CURLE_OK, 503, "(ill-formed)", false},
        {{.how = Reply{"<x/>"}}, CURLE_OK, 200, "passed", false},
        {{.how = DropMidReply{}}, CURLE_PARTIAL_FILE, 200, "(ill-formed)", true},
        {{.how = Close{}}, CURLE_GOT_NOTHING, 0, "(ill-formed)", true},
        {{.how = IllFormed{}}, CURLE_OK, 200, "(ill-formed)", true},
        {{.how = Delay{std::chrono::milliseconds(1)}}, CURLE_OK, 200, "passed", true},
    };
    Lab lab;
    for (const auto& each : cases) {
        // The index of the fault's kind differs from case to case. An alias found in the table can
        // therefore only come from this round, though the lab is not reset in between.
        const std::string alias = std::to_string(each.fault.how.index());
        SCOPED_TRACE("kind " + alias);
        lab.heal();
        lab.fail(each.fault);
        const Exchange exchange =
            Client(lab, "beta")
                .send("igroup-set-alias",
                      "<initiator-group-name>mail-hosts</initiator-group-name><alias>" + alias + "</alias>");
        EXPECT_EQ(exchange.outcome, each.outcome);
        EXPECT_EQ(exchange.status, each.status);
        EXPECT_EQ(exchange.verdict(), each.verdict);
        EXPECT_EQ(!lab.read("beta", "igroups", {{"alias", alias}}).empty(), each.carriedOut);
    }
}

TEST(SimulatorFaults, ASilentRequestHoldsUpNeitherOthersNorTheEnd)
{
    auto lab = std::make_unique<Lab>();
    lab->fail({.request = "snmp-status", .how = Silent{}});
    Client waiting(*lab, "alpha");
    Client other(*lab, "alpha");
    // Declared after the clients and the lab, so it is destroyed, and thereby joined, before them.
    std::jthread thread([&] { EXPECT_NE(waiting.send("snmp-status").outcome, CURLE_OK); });
    // Waits until the silent request has reached the lab, or the other client might be served
    // before anything is held up.
    while (lab->requests().empty())
        std::this_thread::yield();

    EXPECT_EQ(other.send("system-get-info").verdict(), "passed");
    // This has to release the waiting request, since the thread is joined next and would otherwise
    // still wait for a reply.
    lab.reset();
}

} // namespace
} // namespace quarn::test
