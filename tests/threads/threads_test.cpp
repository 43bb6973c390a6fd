// Requests on many threads while everything that runs beside them changes: built to be run under TSan.
#include "harness/eventually.h"
#include "harness/model_test.h"
#include "traps/traps.h"

#include <atomic>
#include <thread>

namespace quarn::test {
namespace {

using namespace std::chrono_literals;

/// The indication machine's classes, and the two associations that are polled on their own.
const char* const watched[] = {"QUARN_Node", "QUARN_ProtocolController", "QUARN_ProtocolControllerForUnit",
                               "QUARN_AuthorizedSubject"};

struct Threads : ModelTest {
    Threads() { setenv("SNMP_PERSISTENT_DIR", (lab.stateDirectory() + "/snmp").c_str(), 1); }

    /// Requests of every sort, over and over, until told to stop.
    void mixRequests(std::atomic<bool>& stop, size_t seed)
    {
        const std::function<void()> requests[] = {
            [&] { cim.enumerateNames("QUARN_StorageSystem"); },
            [&] { cim.enumerate("QUARN_LogicalDisk"); },
            [&] { cim.enumerate("QUARN_StorageVolume"); },
            [&] { cim.enumerate("QUARN_Node"); },
            [&] { cim.get(controller); },
            [&] { cim.references(controller, {.resultClass = "QUARN_ProtocolControllerForUnit"}); },
        };
        for (size_t turn = seed; !stop; ++turn) {
            requests[turn % std::size(requests)]();
            ++mRequests;
        }
    }

    Status callListener(const std::function<void(const CMPIBroker*, CMPIStatus*)>& function)
    {
        return cim.withResult(broker::Delivery::Nothing, [&](const broker::Call& call, const CMPIResult*) {
            CMPIStatus status{CMPI_RC_ERR_FAILED, nullptr};
            function(call.broker, &status);
            return status;
        });
    }

    void trapArrives(Inbox& inbox)
    {
        EXPECT_TRUE(eventually([&] {
            sendDatagram("127.0.0.11", message(7));
            return !inbox.take().empty();
        }));
    }

    void invokeCache(const char* method) { EXPECT_THAT(cim.invoke(cache, method), IsOk()); }

    /// Lets every step meet requests under way.
    void awaitRequests()
    {
        const int before = mRequests;
        EXPECT_TRUE(eventually([&] { return mRequests >= before + 16; }));
    }

    std::atomic<int> mRequests = 0;
    const Path controller = find("QUARN_ProtocolController", "Name", "web-hosts").path;
    const Path cache = names("QUARN_CacheService").at(0);
};

TEST_F(Threads, RequestsRunBesideSubscriptionsTheCacheTheSettingsAndTraps)
{
    for (int round = 0; round < 2; ++round) {
        gHost = {};
        QUARNStatus status{1, nullptr};
        const SNMPImpl listener = VRKLoadSNMPImpl(&status);
        ASSERT_FALSE(checkStatus(&status)) << status.mErrString;
        Inbox inbox;
        ASSERT_THAT(callListener([&](const CMPIBroker* broker, CMPIStatus* result) {
                        listener.mSNMPImplSubscribe(broker, "QUARN_Node", 7, Inbox::receive, &inbox, result);
                    }),
                    IsOk());

        std::atomic<bool> stop = false;
        std::vector<std::jthread> workers;
        for (size_t seed = 0; seed < 8; ++seed)
            workers.emplace_back([&, seed] { mixRequests(stop, seed); });

        std::vector<broker::SubscriptionId> subscriptions;
        for (int step = 0; step < 8; ++step) {
            const auto subscribed = cim.subscribe(watched[step % std::size(watched)]);
            ASSERT_THAT(subscribed, IsOk());
            subscriptions.push_back(subscribed.value);
            cim.advance(10s);
            if (step % 2 == 1) {
                EXPECT_THAT(cim.unsubscribe(subscriptions.front()), IsOk());
                subscriptions.erase(subscriptions.begin());
            }
            invokeCache(step % 2 == 0 ? "StartService" : "StopService");
            lab.configure(step % 2 == 0 ? LabSettings{.systems = Names{"alpha"}} : LabSettings{});
            trapArrives(inbox);
            awaitRequests();
        }
        stop = true;
        workers.clear();

        for (const broker::SubscriptionId id : subscriptions)
            EXPECT_THAT(cim.unsubscribe(id), IsOk());
        EXPECT_THAT(callListener([&](const CMPIBroker* broker, CMPIStatus* result) {
                        listener.mSNMPImplUnsubscribe(broker, "QUARN_Node", 7, result);
                    }),
                    IsOk());
        VRKUnloadSNMPImpl(listener, nullptr);
        cim.takeIndications();
        for (const broker::Registration& provider : cim.providers())
            for (const broker::Kind kind : provider.kinds)
                cim.cleanup(provider.className, kind);
    }
}

} // namespace
} // namespace quarn::test
