// Months of requests and polls in a few minutes. Fails if memory, threads or descriptors grow after the
// warm-up.
#include "expect.h"
#include "harness/lab.h"
#include "process.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <malloc.h>

#include <future>
#include <random>

namespace quarn::bench {
namespace {

using broker::Kind;
using broker::Path;

constexpr int rounds = 1000; ///< Each has one poll of every subscription.
constexpr int clients = 4;
constexpr int requestsPerClient = 25; ///< In a round.
constexpr int roundsPerSample = 100;
// The second sample comes after round 200. The 800 rounds that follow make 80,000 requests, and
// ten bytes lost in each would be 800,000, against a tolerance of 524,288.
constexpr int warmUpSamples = 2;
/// Ten bytes lost in each request would exceed it.
constexpr size_t heapTolerance = size_t{512} * 1024;

// Only the broker's usage is passed in. The other fields are read from the process at the moment
// the sample is built.
struct Sample {
    broker::Usage broker;
    size_t resident = residentBytes();
    size_t heap = heapBytes();
    size_t threads = threadCount();
    size_t descriptors = descriptorCount();
};

// Clients send random requests to one broker while its subscriptions are polled and the storage
// systems misbehave. The constructor collects the classes and paths to choose from, and after that
// only `round` and `sample` are called, in turn and from one thread.
class Soak {
public:
    Soak()
    {
        for (const broker::Registration& provider : mCim.providers()) {
            if (provider.offers(Kind::Instance)) {
                mClasses.push_back(provider.className);
                for (Path& path : valueOf(mCim.enumerateNames(provider.className)))
                    addObject(std::move(path));
            }
            if (provider.offers(Kind::Indication))
                subscribe(provider.className);
        }
        mCim.settle();
    }

    // The disturbance is set up before the clients start and healed only after all have finished,
    // so that `troubled` holds for every request of the round. The poll runs on this thread in the
    // meantime. Clearing the lab's record keeps it from growing with the rounds.
    void round(int number)
    {
        const bool troubled = disturb(number);
        std::vector<std::future<void>> running;
        running.reserve(clients);
        for (int client = 0; client < clients; ++client)
            running.push_back(std::async(std::launch::async, [=, this] {
                // Each client of each round has a seed of its own: 4 to 7 in round 1, 8 to 11 in
                // round 2. A client thus draws the same numbers in every run of the program,
                // though the threads may interleave differently.
                std::mt19937 random(static_cast<unsigned>(number * clients + client));
                for (int i = 0; i < requestsPerClient; ++i)
                    note(request(random), troubled);
            }));
        mCim.advance(pollInterval);
        // Rethrows what a client has thrown, which ends the soak.
        for (std::future<void>& client : running)
            client.get();

        indications += mCim.takeIndications().size();
        mLab.heal();
        mLab.clearRequests();
    }

    /// Closes the pooled connections, whose number depends on how the clients happened to overlap.
    Sample sample()
    {
        mLab.configure({});
        // One read after the new settings, so that each sample is taken in the same state, with a
        // connection just used.
        expectOk(mCim.get(mController));
        return {mCim.usage()};
    }

    // Atomic, because the clients count at the same time. The indications are added up by the
    // calling thread alone.
    std::atomic<size_t> requests = 0;
    std::atomic<size_t> failures = 0;
    size_t indications = 0;

private:
    /// To each kind of change that the class reports.
    void subscribe(const std::string& className)
    {
        // A class need not support all three kinds. That one refusal is passed over, and any other
        // failure throws.
        for (const auto change : {broker::Creation, broker::Deletion, broker::Modification})
            if (const broker::Status status = mCim.subscribe(className, change);
                status.code != CMPI_RC_ERR_NOT_SUPPORTED)
                expectOk(status);
    }

    /// Some classes are reached only through an association.
    void addObject(Path path)
    {
        // A key of reference type holds the path of an object at one end of an association. It is
        // noted before the path is moved away. An object with several associations is noted
        // several times, and so is drawn more often.
        for (const auto& [name, key] : path.keys)
            if (key.type() == CMPI_ref)
                mEnds.push_back(key.path());
        mObjects.push_back(std::move(path));
    }

    /// What happens to a storage system and its agent over time. True if requests may fail in this round.
    bool disturb(int number)
    {
        // The value changes with each round, true in even ones and false in odd ones, so that
        // every poll has something to find.
        mLab.update("alpha", "luns", {{"path", "/vol/db/data"}}, {{"read-only", number % 2 == 0}});
        const Path cache = valueOf(mCim.enumerateNames("QUARN_CacheService")).at(0);
        // The 1,000 rounds go through this cycle 50 times. The service runs from round 8 to round
        // 11 of each. Closed connections and new settings return false, as no request may fail
        // because of them.
        switch (number % 20) {
        case 2:
            // The skip varies from cycle to cycle, 2 in round 2, 1 in round 22 and 0 in round 42,
            // so that the fault meets different requests.
            mLab.fail({.system = "beta", .skip = number % 7, .times = 20, .how = test::DropMidReply{}});
            return true;
        case 4:
            mLab.fail({.system = "alpha", .skip = number % 7, .times = 20, .how = test::IllFormed{}});
            return true;
        case 6:
            mLab.hangUp();
            break;
        case 8:
            expectOk(mCim.invoke(cache, "StartService"));
            break;
        case 12:
            expectOk(mCim.invoke(cache, "StopService"));
            break;
        case 14:
            mLab.configure({});
            break;
        }
        return false;
    }

    broker::Status request(std::mt19937& random)
    {
        // Returns a reference into the list, which must not be empty, since its size is the
        // divisor.
        const auto anyOf = [&](const auto& choices) -> auto&
        {
            return choices[random() % choices.size()];
        };
        // Of ten requests, on average four are reads of one object and two are full enumerations.
        // The other four kinds get one each. Only the status is returned, and the objects are
        // dropped.
        switch (random() % 10) {
        case 0:
            return mCim.enumerateNames(anyOf(mClasses));
        case 1:
        case 2:
            return mCim.enumerate(anyOf(mClasses));
        case 3:
            return mCim.associators(anyOf(mEnds));
        case 4:
            return mCim.referenceNames(anyOf(mEnds));
        case 5:
            return renameController(random);
        default:
            return mCim.get(anyOf(mObjects));
        }
    }

    // Several clients may rename the same controller at once. No request compares the name, so it
    // does not matter which comes last.
    broker::Status renameController(std::mt19937& random)
    {
        const broker::NamedValues change{{"ElementName", fmt::format("name{}", random())}};
        return mCim.modify({mController, change}, {"ElementName"});
    }

    // Failures are counted in every round, but only in an untroubled one do they throw.
    void note(const broker::Status& status, bool mayFail)
    {
        ++requests;
        failures += !status.ok();
        if (!mayFail)
            expectOk(status);
    }

    // The order matters: the lab comes before the broker, and the broker before the controller's
    // path, which is asked from it.
    test::Lab mLab;
    broker::Broker mCim{brokerOptions()};
    const Path mController = valueOf(mCim.enumerateNames("QUARN_ProtocolController")).at(0);
    std::vector<std::string> mClasses;
    std::vector<Path> mObjects;
    std::vector<Path> mEnds;
};

// Signed, so that a fall from 10 to 8 is printed as -2 and does not wrap around.
int64_t grown(size_t before, size_t after)
{
    return static_cast<int64_t>(after) - static_cast<int64_t>(before);
}

bool staysFlat()
{
    Soak soak;
    constexpr auto row =
        "| {:>8} | {:>6} | {:>5} | {:>11} | {:>11} | {:>7} | {:>7} | {:>7} | {:>7} | {:>11} |\n";
    fmt::print(row, "Requests", "Failed", "Polls", "Indications", "Resident MB", "Heap MB", "Objects",
               "Mutexes", "Threads", "Descriptors");
    fmt::print(row, "--:", "--:", "--:", "--:", "--:", "--:", "--:", "--:", "--:", "--:");

    std::vector<Sample> samples;
    for (int number = 1; number <= rounds; ++number) {
        soak.round(number);
        if (number % roundsPerSample != 0)
            continue;
        // The reference is used only until the next sample is added, which may move the earlier
        // ones.
        const Sample& now = samples.emplace_back(soak.sample());
        fmt::print(row, soak.requests.load(), soak.failures.load(), number, soak.indications,
                   fmt::format("{:.1f}", megabytes(now.resident)), fmt::format("{:.2f}", megabytes(now.heap)),
                   now.broker.objects, now.broker.mutexes, now.threads, now.descriptors);
        std::fflush(stdout);
    }
    const Sample& warm = samples.at(warmUpSamples - 1);
    const Sample& last = samples.back();
    fmt::print(
        "\nSince the warm-up ({} requests): heap {:+.3f} MB, resident {:+.1f} MB, objects {:+}, mutexes "
        "{:+}, threads {:+}, descriptors {:+}\n",
        warmUpSamples * roundsPerSample * clients * requestsPerClient,
        megabytes(last.heap) - megabytes(warm.heap), megabytes(last.resident) - megabytes(warm.resident),
        grown(warm.broker.objects, last.broker.objects), grown(warm.broker.mutexes, last.broker.mutexes),
        grown(warm.threads, last.threads), grown(warm.descriptors, last.descriptors));
    // A fall is as good as no change. Only the heap has a tolerance, while the counts may not rise
    // by even one. Resident memory is printed but does not decide.
    const bool flat = last.heap <= warm.heap + heapTolerance && last.broker.objects <= warm.broker.objects &&
                      last.broker.mutexes <= warm.broker.mutexes && last.threads <= warm.threads &&
                      last.descriptors <= warm.descriptors;
    if (flat)
        fmt::print("Flat: the heap within {} KB, and no more objects, mutexes, threads or descriptors\n",
                   heapTolerance / 1024);
    return flat;
}

} // namespace
} // namespace quarn::bench

// Returns 0 only if all stayed flat. Growth and a failed request both give 1, each with its own
// message.
int main()
{
    // One arena for all threads, so that the heap's figure counts what the clients' threads allocate too.
    mallopt(M_ARENA_MAX, 1);
    try {
        if (quarn::bench::staysFlat())
            return 0;
        fmt::print(stderr, "quarn-soak: memory, threads or descriptors have grown since the warm-up\n");
    } catch (const std::exception& error) {
        fmt::print(stderr, "quarn-soak: {}\n", error.what());
    }
    return 1;
}
