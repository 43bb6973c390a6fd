/*
 * Sends requests to a simulated lab over HTTP and checks both the replies and the state they leave
 * behind. Each test makes its own Lab and then its Clients, which take their address and login
 * from it. Changes go in by either side, as requests through a Client or directly through the
 * Lab's read, insert, update and erase, and the other side must see them.
 */
#include "client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <list>

namespace quarn::test {
namespace {

TEST(Simulator, DemandsTheLoginOverBothTransports)
{
    Lab lab;
    for (const std::string system : {"alpha", "beta"}) {
        Client client(lab, system);
        EXPECT_EQ(client.send("system-get-info").select("//system-name"), Names{system});
        // The client keeps its handle, and may keep its connection, so a login that was accepted
        // before must not let the next request through.
        client.set(CURLOPT_PASSWORD, "guess");
        EXPECT_EQ(client.send("system-get-info").status, 401);
    }
}

TEST(Simulator, KeepsManyConnectionsAlive)
{
    Lab lab;
    std::list<Client> clients;
    for (int i = 0; i < 24; ++i)
        clients.emplace_back(lab, "beta");
    for (int round = 0; round < 10; ++round)
        for (Client& client : clients)
            ASSERT_EQ(client.send("snmp-status").verdict(), "passed");
    // 24 clients send 240 requests in all, and each client has a curl handle that reuses its
    // connection. A server that closed after each reply would get a far higher count.
    EXPECT_EQ(lab.connections(), 24);

    lab.hangUp();
    EXPECT_EQ(clients.front().send("snmp-status").verdict(), "passed");
    // The count is of connections ever made, not of those open now: after the hang-up, one client
    // connects anew, and 24 becomes 25.
    EXPECT_EQ(lab.connections(), 25);
}

TEST(Simulator, FiltersByGivenAndDerivedElementsAtAnyDepth)
{
    // The filters must match whole values, so /vol/db does not find /vol/db/data. An element that
    // no entry has finds nothing rather than being ignored, and two filters must both hold. A path
    // given to igroup-list-info is matched against the maps inside a group.
    const struct {
        const char *request, *filters, *shown;
        Names expected;
    } cases[] = {
        {"lun-list-info", "<path>/vol/db/data</path>", "//path", {"/vol/db/data"}},
        {"lun-list-info", "<path>/vol/db</path>", "//path", {}},
        {"lun-list-info", "<colour>red</colour>", "//path", {}},
        {"lun-list-info",
         "<volume>db</volume><mapped>true</mapped>",
         "//path",
         {"/vol/db/data", "/vol/db/logs"}},
        {"volume-list-info", "<raid-status>raid4, mirrored</raid-status>", "//name", {"web", "home"}},
        {"volume-list-info", "<type>trad</type>", "//name", {"legacy"}},
        {"igroup-list-info",
         "<path>/vol/db/logs</path>",
         "//lun-map[path='/vol/db/logs']/lun-id",
         {"1", "7"}},
        {"igroup-list-info",
         "<initiator-name>iqn.2010-01.com.example:web2</initiator-name>",
         "//initiator-group-name",
         {"web-hosts"}},
    };
    Lab lab;
    Client client(lab, "alpha");
    for (const auto& each : cases) {
        const Exchange exchange = client.send(each.request, each.filters);
        // A filter that finds nothing still gives a reply that passed, with an empty list.
        EXPECT_EQ(exchange.verdict(), "passed") << each.filters;
        EXPECT_EQ(exchange.select(each.shown), each.expected) << each.filters;
    }
}

TEST(Simulator, RefusesBadRequestsAndChangesNothing)
{
    // The first request is ill-formed, as its path is never closed. The last two differ in kind:
    // one object id is well-formed but names no object, the other ends in a dot and is refused as
    // an argument.
    const struct {
        const char *request, *arguments, *number;
    } cases[] = {
        {"lun-list-info", "<path>", "13001"},
        {"make-coffee", "", "13005"},
        {"igroup-destroy", "", "13115"},
        {"igroup-destroy", "<initiator-group-name>nobody</initiator-group-name>", "9003"},
        {"igroup-destroy", "<initiator-group-name>mail-hosts</initiator-group-name>", "9029"},
        {"snmp-get", "<object-id>1.3.6.1.2.1.1</object-id>", "9003"},
        {"snmp-get", "<object-id>1.3.</object-id>", "13115"},
    };
    Lab lab;
    Client client(lab, "beta");
    // Read before the refused requests, three of which ask to destroy a group, and compared as a
    // whole afterwards.
    const Json before = lab.read("beta", "igroups");
    for (const auto& each : cases)
        EXPECT_EQ(client.send(each.request, each.arguments).verdict(), each.number) << each.arguments;
    EXPECT_EQ(lab.read("beta", "igroups"), before);
}

TEST(Simulator, ShowsChangesInLaterReads)
{
    Lab lab;
    Client client(lab, "beta");
    const auto mapped = [&] {
        return client.send("lun-list-info", "<mapped>true</mapped>").select("//path");
    };
    const std::string group = "<initiator-group-name>mail-hosts</initiator-group-name>";
    // Escaped for the request, and used both to set the alias and to filter by it. The reply and
    // the Lab's record must each give back the plain characters.
    const std::string alias = "<alias>&lt;path&gt; &amp; \"é\"</alias>";

    client.send("igroup-set-alias", group + alias);
    EXPECT_EQ(client.send("igroup-list-info", alias).select("//alias"), Names{"<path> & \"é\""});
    EXPECT_EQ(lab.requests().front().arguments.at("alias"), "<path> & \"é\"");

    EXPECT_EQ(mapped(), (Names{"/vol/mail/store", "/vol/mail/index"}));
    // The refusal test shows that this group is not destroyed without force. With it, the group's
    // maps go too, and so its LUN is no longer listed as mapped.
    client.send("igroup-destroy", group + "<force>true</force>");
    EXPECT_EQ(mapped(), Names{"/vol/mail/index"});

    // The first braces choose the row and the second give its new values. The map with id 3 moves
    // from the index LUN to the store LUN, so the two change places in the list.
    lab.update("beta", "lun-maps", {{"lun-id", 3}}, {{"path", "/vol/mail/store"}});
    EXPECT_EQ(mapped(), Names{"/vol/mail/store"});
    lab.erase("beta", "luns", {{"path", "/vol/mail/store"}});
    EXPECT_EQ(mapped(), Names{});
    // The row went with the first call, and erasing what matches nothing throws.
    EXPECT_THROW(lab.erase("beta", "luns", {{"path", "/vol/mail/store"}}), std::runtime_error);
}

TEST(Simulator, ResetsItsTablesAsTheLabFileHadThem)
{
    // The file of a generated lab is gone by then.
    Lab lab(GeneratedLab{.volumes = 2, .luns = 2});
    Client client(lab, "system1");
    const Json luns = lab.read("system1", "luns");
    lab.erase("system1", "luns", {{"path", "/vol/vol0/lun0"}});
    client.send("igroup-destroy", "<initiator-group-name>hosts</initiator-group-name><force>true</force>");
    // This names no system and no request, so it would refuse the last request below if reset()
    // left it in place.
    lab.fail({.how = Refuse{}});

    lab.reset();
    EXPECT_EQ(lab.read("system1", "luns"), luns);
    // Checked before the client sends again, since that request would be recorded as well.
    EXPECT_TRUE(lab.requests().empty());
    EXPECT_EQ(client.send("igroup-list-info").select("//initiator-group-name"), Names{"hosts"});
}

TEST(Simulator, ListsSnmpSubtreesInNumericOrder)
{
    Lab lab;
    Client client(lab, "alpha");
    EXPECT_EQ(client.send("snmp-get", "<object-id>.1.3.6.1.2.1.1.6.0</object-id>").select("//value"),
              Names{"Hall 2, rack 14"});
    for (const char* oid : {"1.9.1.10", ".1.9.1.2", "1.9.10.1"})
        lab.insert("alpha", "snmp-objects", {{"object-id", oid}, {"value", 1}});
    EXPECT_EQ(client.send("snmp-get-subtree", "<object-id>.1.9.1</object-id>").select("//object-id"),
              (Names{"1.9.1.2", "1.9.1.10"}));
}

TEST(Simulator, GeneratesALargeLab)
{
    // The counts hold for each system, as the second one alone lists 1,000 LUNs. They do not
    // divide evenly among 7 volumes: 7 times 142 is 994, which leaves 6.
    Lab lab(GeneratedLab{.systems = 2, .volumes = 7, .luns = 1000, .mapped = 30, .https = true});
    Client client(lab, "system2");
    EXPECT_EQ(client.send("lun-list-info").select("//path").size(), 1000U);
    EXPECT_EQ(client.send("lun-list-info", "<mapped>true</mapped>").select("//path").size(), 30U);
    EXPECT_EQ(client.send("volume-list-info").select("//uuid").size(), 7U);
}

} // namespace
} // namespace quarn::test
