// Requests on many threads while everything that runs beside them changes: built to be run under TSan.
#include "cmpikit/implementation.h"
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

/// One broker from its first request to its unloading.
class Round {
public:
    explicit Round(Lab& lab) : mLab(lab) {}

    void run()
    {
        // Resets the simulated host, so the second round does not start with ports recorded by the
        // first.
        gHost = {};
        QUARNStatus status{1, nullptr};
        const SNMPImpl listener = VRKLoadSNMPImpl(&status);
        ASSERT_FALSE(checkStatus(&status)) << status.mErrString;
        // The subscription below keeps a pointer to this inbox, so it must outlive the unsubscribe
        // near the end.
        Inbox inbox;
        EXPECT_THAT(callListener([&](const CMPIBroker* broker, CMPIStatus* result) {
                        listener.mSNMPImplSubscribe(broker, "QUARN_Node", 7, Inbox::receive, &inbox, result);
                    }),
                    IsOk());

        // Each seed starts a worker at a different place in the list of six requests, so the eight
        // threads do not march through it together. Seeds 6 and 7 wrap round to the first two.
        std::vector<std::jthread> workers;
        for (size_t seed = 0; seed < 8; ++seed)
            workers.emplace_back([this, seed](std::stop_token stop) { mixRequests(stop, seed); });
        std::vector<broker::SubscriptionId> subscriptions;
        for (int step = 0; step < 8; ++step) {
            // Eight steps over four classes subscribe to each class twice.
            const auto subscribed = mCim.subscribe(watched[step % std::size(watched)]);
            EXPECT_THAT(subscribed, IsOk());
            subscriptions.push_back(subscribed.value);
            mCim.advance(10s);
            // Every odd step drops the oldest subscription, so old ones end while newer ones are
            // active. Eight are made and four dropped, leaving four for the loop after the workers
            // have stopped.
            if (step % 2 == 1) {
                EXPECT_THAT(mCim.unsubscribe(subscriptions.front()), IsOk());
                subscriptions.erase(subscriptions.begin());
            }
            EXPECT_THAT(mCim.invoke(mCache, step % 2 == 0 ? "StartService" : "StopService"), IsOk());
            // Even steps narrow the lab to alpha and odd steps restore the defaults, so systems
            // vanish and return under running requests. The last step is odd, which leaves the lab
            // with default settings for the next round.
            mLab.configure(step % 2 == 0 ? LabSettings{.systems = Names{"alpha"}} : LabSettings{});
            trapArrives(inbox);
            awaitRequests();
        }
        // Destroying a jthread asks it to stop and joins it. This must come before the shutdown,
        // because the workers use the broker.
        workers.clear();

        for (const broker::SubscriptionId id : subscriptions)
            EXPECT_THAT(mCim.unsubscribe(id), IsOk());
        // Uses the same class and number as the subscribe call, and comes before the listener is
        // unloaded so that no callback is left registered.
        EXPECT_THAT(callListener([&](const CMPIBroker* broker, CMPIStatus* result) {
                        listener.mSNMPImplUnsubscribe(broker, "QUARN_Node", 7, result);
                    }),
                    IsOk());
        VRKUnloadSNMPImpl(listener, nullptr);
        mCim.shutdown();
        EXPECT_THAT(mCim.takeViolations(), IsEmpty());
        // Polled for a while, not read once, so a library that is released slightly late does not
        // fail the round.
        EXPECT_TRUE(eventually([] { return VRKLoadedLibraryCount() == 0; })) << "a library is still loaded";
    }

private:
    /// Requests of every sort, over and over, until told to stop.
    void mixRequests(const std::stop_token& stop, size_t seed)
    {
        // The outcomes are ignored on purpose: the settings change underneath, so a request may
        // rightly succeed or fail. What matters is that the calls overlap with everything else.
        const std::function<void()> requests[] = {
            [&] { mCim.enumerateNames("QUARN_StorageSystem"); },
            [&] { mCim.enumerate("QUARN_LogicalDisk"); },
            [&] { mCim.enumerate("QUARN_StorageVolume"); },
            [&] { mCim.enumerate("QUARN_Node"); },
            [&] { mCim.get(mController); },
            [&] { mCim.references(mController, {.resultClass = "QUARN_ProtocolControllerForUnit"}); },
        };
        for (size_t turn = seed; !stop.stop_requested(); ++turn) {
            requests[turn % std::size(requests)]();
            // Counted after the request returns, so awaitRequests measures completed work.
            ++mRequests;
        }
    }

    /// Lets every step meet requests under way.
    void awaitRequests()
    {
        // Each of the eight workers has at most one request in flight, so at most 8 of the next 16
        // completions began before this point. At least 8 therefore ran wholly after the step's
        // changes.
        const int before = mRequests;
        EXPECT_TRUE(eventually([&] { return mRequests >= before + 16; }));
    }

    Status callListener(const std::function<void(const CMPIBroker*, CMPIStatus*)>& function)
    {
        return mCim.withResult(broker::Delivery::Nothing, [&](const broker::Call& call, const CMPIResult*) {
            // Starts as a failure, so a function that never writes its status is not taken for a
            // success.
            CMPIStatus status{CMPI_RC_ERR_FAILED, nullptr};
            function(call.broker, &status);
            return status;
        });
    }

    static void trapArrives(Inbox& inbox)
    {
        EXPECT_TRUE(eventually([&] {
            // Sent again on every attempt, because a single datagram may be lost or arrive before
            // the listener is ready.
            sendDatagram("127.0.0.11", message(7));
            return !inbox.take().empty();
        }));
    }

    // Throws when nothing matches. As it initialises a member, that ends the construction of the
    // round before any thread starts.
    Path named(const char* className, const char* name)
    {
        for (const Instance& object : must(mCim.enumerate(className)))
            if (text(object, "Name") == name)
                return object.path;
        throw std::runtime_error(std::string("No ") + className + " is named " + name);
    }

    Lab& mLab;
    // Must stay above the two paths below: members are initialised in order of declaration, and
    // both paths are found by asking this broker.
    broker::Broker mCim{testOptions()};
    std::atomic<int> mRequests = 0;
    const Path mController = named("QUARN_ProtocolController", "web-hosts");
    const Path mCache = must(mCim.enumerateNames("QUARN_CacheService")).at(0);
};

TEST(Threads, RequestsRunBesideSubscriptionsTheCacheTheSettingsAndTrapsTwiceOver)
{
    // One lab serves both rounds while each round has its own broker, so the second proves that
    // everything can be loaded again after a full unload.
    Lab lab;
    // Set before any round loads the SNMP code, so that Net-SNMP keeps its persistent files in the
    // lab's own directory.
    setenv("SNMP_PERSISTENT_DIR", (lab.stateDirectory() + "/snmp").c_str(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        Round(lab).run();
    }
}

} // namespace
} // namespace quarn::test
