#include "harness/child_process.h"
#include "harness/eventually.h"
#include "harness/model_test.h"
#include "harness/prefix.h"
#include "traps.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace quarn::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string alpha = "127.0.0.11";
const std::string beta = "127.0.0.12";
const std::string stranger = "127.0.0.99";

/// `words` are snmptrap's after the host.
void snmptrap(const std::string& from, const std::string& version, const std::string& words)
{
    Texts command{"snmptrap",
                  "-m",
                  "",
                  "--dontLoadHostConfig=1",
                  "--noPersistentSave=1",
                  "--clientaddr=" + from,
                  "-v",
                  version,
                  "-c",
                  "public",
                  "127.0.0.1:" + std::to_string(gHost.boundPort)};
    std::istringstream stream(words);
    for (std::string word; stream >> word;)
        command.push_back(word);
    const Outcome outcome = ChildProcess(command).finish();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}

size_t threadCount()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

bool isFree(int port)
{
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

class Traps : public ModelTest {
protected:
    Traps()
    {
        gHost = {};
        setenv("SNMP_PERSISTENT_DIR", (lab.stateDirectory() + "/snmp").c_str(), 1);
    }
    ~Traps() override { unload(); }

    void load()
    {
        QUARNStatus status{1, nullptr};
        listener = VRKLoadSNMPImpl(&status);
        if (checkStatus(&status))
            throw std::runtime_error(status.mErrString);
    }

    void unload() { VRKUnloadSNMPImpl(std::exchange(listener, {}), nullptr); }

    template <class Function, class... Arguments>
    Status call(Function function, Arguments... arguments)
    {
        return cim.withResult(broker::Delivery::Nothing, [&](const broker::Call& call, const CMPIResult*) {
            CMPIStatus status{CMPI_RC_ERR_FAILED, nullptr};
            function(call.broker, arguments..., &status);
            return status;
        });
    }

    Status subscribe(const char* provider, long trap, Inbox& to)
    {
        return call(listener.mSNMPImplSubscribe, provider, trap, Inbox::receive, &to);
    }

    Status unsubscribe(const char* provider, long trap)
    {
        return call(listener.mSNMPImplUnsubscribe, provider, trap);
    }

    void listenFor(std::initializer_list<long> traps)
    {
        load();
        for (const long trap : traps)
            ASSERT_THAT(subscribe("QUARN_Node", trap, inbox), IsOk());
    }

    /// Traps are handled in order, so all that were sent are through once one more has arrived.
    Texts received()
    {
        Inbox marker;
        // Another number each time, since some of the last markers may still be on their way.
        const auto number = static_cast<char>(100 + mMarkers++ % 27);
        EXPECT_THAT(subscribe("Marker", number, marker), IsOk());
        EXPECT_TRUE(eventually([&] {
            sendDatagram(alpha, message(number));
            return !marker.take().empty();
        }));
        EXPECT_THAT(unsubscribe("Marker", number), IsOk());
        return inbox.take();
    }

    /// The requests about traps that a storage system got, each with its host argument.
    Texts trapRequests(const std::string& system)
    {
        Texts lines;
        for (RecordedRequest& request : lab.requests())
            if (request.system == system && request.name.starts_with("snmp-"))
                lines.push_back(request.name +
                                (request.arguments.empty() ? "" : ' ' + request.arguments["host"]));
        return lines;
    }

    SNMPImpl listener{};
    Inbox inbox;

private:
    int mMarkers = 0;
};

TEST_F(Traps, VersionOneGivesItsNumberItsAgentAndItsStrings)
{
    listenFor({22, 4});
    const std::string head = "1.3.6.1.4.1.32473 10.9.8.7 ";
    snmptrap(alpha, "1",
             head + "6 22 0 1.3.6.1.4.1.32473.1 s disk 1.3.6.1.4.1.32473.2 i 5 1.3.6.1.4.1.32473.3 s failed");
    snmptrap(alpha, "1", head + "4 22 0 1.3.6.1.4.1.32473.2 o 1.3.6");
    snmptrap(alpha, "1", head + "6 22 0");
    snmptrap(alpha, "1", head + "6 23 0 1.3.6.1.4.1.32473.1 s other");
    EXPECT_THAT(received(), ElementsAre("22 10.9.8.7 iso.3.6.1.4.1.32473.1=disk iso.3.6.1.4.1.32473.3=failed",
                                        "4 10.9.8.7"));
}

TEST_F(Traps, VersionTwoIsNumberedByItsTrapOid)
{
    listenFor({0, 2, 3, 22});
    snmptrap(beta, "2c", "0 1.3.6.1.4.1.32473.0.22 1.3.6.1.4.1.32473.1 s disk");
    snmptrap(beta, "2c", "0 1.3.6.1.6.3.1.1.5.3"); // linkDown
    snmptrap(beta, "2c", "0 1.3.6.1.4.1.32473.3");
    sendDatagram(alpha, message(22, '\xA8'));
    sendDatagram(alpha, message(22, '\xA6'));
    std::string withoutTrapOid = message(22);
    withoutTrapOid[39] = 1;
    sendDatagram(alpha, withoutTrapOid);
    EXPECT_THAT(received(), ElementsAre("22 127.0.0.12 iso.3.6.1.4.1.32473.1=disk", "2 127.0.0.12",
                                        "3 127.0.0.12", "22 127.0.0.11"));
}

TEST_F(Traps, AProviderHasOneSubscriptionForEachNumber)
{
    Inbox other;
    Inbox duplicate;
    listenFor({22});
    ASSERT_THAT(subscribe("QUARN_DiskDrive", 22, other), IsOk());
    ASSERT_THAT(subscribe("quarn_node", 22, duplicate), IsOk());
    snmptrap(alpha, "2c", "0 1.3.6.1.4.1.32473.0.22 1.3.6.1.4.1.32473.1 s disk");
    EXPECT_THAT(received(), ElementsAre(HasSubstr("=disk")));
    EXPECT_THAT(other.take(), ElementsAre(HasSubstr("=disk")));
    EXPECT_THAT(duplicate.take(), IsEmpty());

    EXPECT_THAT(unsubscribe("quarn_node", 22), IsOk());
    EXPECT_THAT(unsubscribe("QUARN_DiskDrive", 23), IsOk());
    EXPECT_THAT(unsubscribe(nullptr, 22),
                FailsWith(CMPI_RC_ERR_FAILED, "SNMPTrapUnSubscribe - Provider name parameter is null."));
    sendDatagram(alpha, message(22));
    EXPECT_THAT(received(), IsEmpty());
    EXPECT_THAT(other.take(), SizeIs(1));
}

TEST_F(Traps, OnlyManagedSystemsAreBelieved)
{
    listenFor({22});
    lab.insert("alpha", "ip-addresses", {{"address", "127.0.0.31"}, {"interface", "e0a"}});
    for (int i = 0; i < 20; ++i)
        sendDatagram(stranger, message(22));
    snmptrap(stranger, "1", "1.3.6.1.4.1.32473 " + alpha + " 6 22 0 1.3.6.1.4.1.32473.1 s forged");
    sendDatagram("127.0.0.21", message(22)); // One of alpha's interfaces.
    EXPECT_THAT(received(), ElementsAre("22 127.0.0.21"));
    EXPECT_THAT(logged(), ElementsAre(HasSubstr(stranger)));

    EXPECT_TRUE(eventually([&] {
        sendDatagram("127.0.0.31", message(22));
        return !received().empty();
    })) << "an address that is new was never learnt";
}

TEST_F(Traps, BadDatagramsAreSurvivedInSilence)
{
    testing::internal::CaptureStderr();
    listenFor({22});
    const std::string good = message(22);
    for (size_t length = 0; length < good.size(); ++length)
        sendDatagram(alpha, good.substr(0, length));
    sendDatagram(alpha, "\x30\x82\xFF\xDF" + std::string(65503, '\x30'));
    EXPECT_THAT(received(), IsEmpty());

    ChildProcess({"snmptrap", "-m", "", "--clientaddr=" + alpha, "-v", "3", "-u", "nobody", "-l",
                  "noAuthNoPriv", "127.0.0.1:" + std::to_string(gHost.boundPort), "0",
                  "1.3.6.1.4.1.32473.0.22"})
        .finish();
    EXPECT_THAT(received(), IsEmpty());

    std::mt19937 random(1);
    for (int i = 0; i < 20000; ++i) {
        std::string mangled = good;
        for (int change = 0; change <= i % 3; ++change)
            mangled[random() % mangled.size()] = static_cast<char>(random());
        sendDatagram(alpha, mangled);
    }
    received();
    sendDatagram(alpha, good);
    EXPECT_THAT(received(), SizeIs(1));
    EXPECT_LE(logged().size(), 2u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Traps, SimultaneousFirstSubscriptionsRegisterOnce)
{
    load();
    EXPECT_THAT(lab.requests(), IsEmpty());
    lab.fail({.request = "snmp-status", .times = 1, .how = Delay{50ms}});
    std::thread first([&] { EXPECT_THAT(subscribe("QUARN_Node", 22, inbox), IsOk()); });
    EXPECT_THAT(subscribe("QUARN_DiskDrive", 22, inbox), IsOk());
    first.join();
    unload();
    EXPECT_THAT(trapRequests("alpha"), ElementsAre("snmp-status", "snmp-traphost-add 192.168.1.7"));
    EXPECT_THAT(trapRequests("beta"),
                ElementsAre("snmp-status", "snmp-trap-enable", "snmp-traphost-add 192.168.1.7"));
}

TEST_F(Traps, ASystemThatRefusesIsLoggedAndStillHeard)
{
    lab.fail({.system = "alpha", .how = Refuse{}});
    listenFor({22});
    EXPECT_THAT(logged(),
                Contains(testing::AllOf(HasSubstr("trap host"), HasSubstr(alpha), HasSubstr("Refused"))));
    EXPECT_THAT(lab.read("beta", "trap-hosts"), SizeIs(1));
    sendDatagram(alpha, message(22));
    EXPECT_THAT(received(), SizeIs(1));
}

TEST_F(Traps, WithoutAnAddressNothingIsSentUntilTheNextTry)
{
    load();
    gHost.interfacesReadable = false;
    EXPECT_THAT(subscribe("QUARN_Node", 22, inbox),
                FailsWith(CMPI_RC_ERR_FAILED, "SNMP SubsystemgetIPAddress - ifaddrs failed"));
    gHost.interfacesReadable = true;
    gHost.addresses = {"127.0.0.1"};
    EXPECT_THAT(subscribe("QUARN_Node", 22, inbox),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("no IPv4 address")));
    EXPECT_THAT(lab.requests(), IsEmpty());

    gHost.addresses = {"10.0.0.5"};
    EXPECT_THAT(subscribe("QUARN_Node", 22, inbox), IsOk());
    EXPECT_THAT(trapRequests("beta"), Contains("snmp-traphost-add 10.0.0.5"));
}

TEST_F(Traps, ChangedSettingsAreFollowedWithoutARequest)
{
    lab.configure({.systems = Names{"alpha"}});
    listenFor({22});
    lab.clearRequests();

    lab.configure({});
    ASSERT_TRUE(eventually([&] { return !lab.read("beta", "trap-hosts").empty(); }));
    sendDatagram(beta, message(22));
    EXPECT_THAT(received(), SizeIs(1));

    lab.configure({.systems = Names{"alpha"}});
    ASSERT_TRUE(eventually([&] { return lab.read("beta", "trap-hosts").empty(); }));
    sendDatagram(beta, message(22));
    EXPECT_THAT(received(), IsEmpty());

    EXPECT_THAT(trapRequests("alpha"), IsEmpty());
    EXPECT_THAT(trapRequests("beta"),
                ElementsAre("snmp-status", "snmp-trap-enable", "snmp-traphost-add 192.168.1.7",
                            "snmp-traphost-delete 192.168.1.7"));
}

TEST_F(Traps, APortThatCannotBeOpenedFailsTheSubscription)
{
    gHost.portTaken = true;
    gHost.hasServicesEntry = false;
    load();
    EXPECT_THAT(subscribe("QUARN_Node", 22, inbox),
                FailsWith(CMPI_RC_ERR_FAILED, "SNMPTrapSubscribe - listener is not initialized."));
    EXPECT_THAT(logged(), ElementsAre("createSNMPTransport - Couldn't open udp:162 : errno : 98 "
                                      "(\"Address already in use\")"));
    EXPECT_THAT(unsubscribe("QUARN_Node", 22),
                FailsWith(CMPI_RC_ERR_FAILED, "SNMPTrapUnSubscribe - listener is not initialized."));
    EXPECT_THAT(lab.requests(), IsEmpty());
}

TEST_F(Traps, TheLastUnloadStopsItAndTheNextLoadListensAfresh)
{
    listenFor({22});
    EXPECT_EQ(gHost.askedPort, FakeHost::servicePort);
    VRKUnloadSNMPImpl(VRKLoadSNMPImpl(nullptr), nullptr);
    sendDatagram(alpha, message(22));
    EXPECT_THAT(received(), SizeIs(1));

    unload();
    const size_t threads = threadCount();
    listenFor({23});
    sendDatagram(alpha, message(22));
    sendDatagram(alpha, message(23));
    EXPECT_THAT(received(), ElementsAre("23 127.0.0.11"));
    unload();
    EXPECT_TRUE(isFree(gHost.boundPort));
    EXPECT_TRUE(eventually([&] { return threadCount() <= threads; }));
}

TEST_F(Traps, OpeningAndClosingTheLibraryIsEnough)
{
    const std::string file = testPrefix() + "/lib/libtraplistener.so";
    if (dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD))
        GTEST_SKIP() << "an earlier test of this process left the library mapped";
    for (int round = 0; round < 3; ++round) {
        void* library = dlopen(file.c_str(), RTLD_NOW);
        ASSERT_TRUE(library) << dlerror();
        listener.mSNMPImplSubscribe = reinterpret_cast<SNMPSUBSCRIBE>(dlsym(library, "SNMPTrapSubscribe"));
        listener.mSNMPImplUnsubscribe =
            reinterpret_cast<SNMPUNSUBSCRIBE>(dlsym(library, "SNMPTrapUnSubscribe"));
        EXPECT_THAT(subscribe("QUARN_Node", 22, inbox), IsOk());
        sendDatagram(alpha, message(22));
        EXPECT_THAT(received(), SizeIs(1));
        dlclose(library);
        EXPECT_FALSE(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD));
    }
    EXPECT_FALSE(std::filesystem::exists(lab.stateDirectory() + "/snmp"));
}

TEST_F(Traps, TheTableOfEventsIsWholeAndSorted)
{
    std::vector<int> numbers;
    for (auto* row = static_cast<const trap_info*>(cim.findExport("libtraplistener.so", "trap_list"));
         row->message_id; ++row)
        numbers.push_back(row->trap_num);
    EXPECT_THAT(numbers, SizeIs(290));
    EXPECT_TRUE(std::ranges::is_sorted(numbers));
    EXPECT_THAT(std::set(numbers.begin(), numbers.end()), SizeIs(161));
    EXPECT_EQ(std::ranges::count(numbers, 22), 35);
}

} // namespace
} // namespace quarn::test
