/*
 * Exercises the test broker itself: how it routes requests, imitates the servers' dialects,
 * injects failures, runs threads on virtual time and converts dates. Work on the CMPI function
 * tables starts inside withCall, which supplies a broker and a context. Breaches of the CMPI rules
 * are collected by the broker and read with takeViolations, so a test can expect a fault as well
 * as its absence. Where behaviour depends on the server, the same steps run under several dialects
 * and the expectations follow the dialect's settings.
 */
#include "widgets.h"

#include <atomic>

namespace quarn::test {
namespace {

using namespace std::chrono_literals;

TEST(Routing, FollowsClassAndNamespace)
{
    Broker cim(widgetOptions());
    // Asking for the superclass, in another case, still finds the widget.
    EXPECT_THAT(must(cim.enumerateNames("test_element")), ElementsAre(widget()));
    EXPECT_THAT(cim.enumerateNames("TEST_Widget", QUARN_INTEROP_NAMESPACE),
                FailsWith(CMPI_RC_ERR_NOT_SUPPORTED));
    EXPECT_THAT(cim.enumerateNames("TEST_Widget", "root/other"), FailsWith(CMPI_RC_ERR_INVALID_NAMESPACE));
    // An unknown class is told apart from a known one that merely has no instance provider.
    EXPECT_THAT(cim.enumerateNames("TEST_Gadget"), FailsWith(CMPI_RC_ERR_INVALID_CLASS));
    EXPECT_THAT(cim.enumerateNames("TEST_Link"),
                FailsWith(CMPI_RC_ERR_NOT_SUPPORTED, HasSubstr("no instance provider")));

    // The same request made from inside a call, through the broker's own table, has to be routed
    // to the subclass as well.
    cim.withCall([](const Call& call) {
        const CMPIObjectPath* classPath = toCmpi(Path{"root/quarn", "TEST_Element"});
        const CMPIEnumeration* names =
            call.broker->bft->enumerateInstanceNames(call.broker, call.context, classPath, nullptr);
        EXPECT_EQ(fromCmpi(names->ft->getNext(names, nullptr).value.ref), widget());
        EXPECT_FALSE(names->ft->hasNext(names, nullptr));
    });
}

TEST(Dialects, DifferAsTheRealServersDo)
{
    const auto observe = [](const broker::Dialect& dialect) {
        Broker cim(widgetOptions(dialect));
        std::vector<int> seen;
        cim.withCall([&](const Call& call) {
            const CMPIObjectPath* path = toCmpi(widget(""));
            const CMPIArgs* arguments = toCmpi(NamedValues{});
            CMPIStatus status{};
            // Force was never added, so this records the return code for a missing argument: 12 in
            // one dialect, 6 in the other.
            arguments->ft->getArg(arguments, "Force", &status);
            // Made from a path without keys and given the full path only afterwards, to see
            // whether the keys then become properties.
            CMPIInstance* placed =
                call.broker->eft->newInstance(call.broker, toCmpi(Path{"", "TEST_Widget"}), nullptr);
            placed->ft->setObjectPath(placed, toCmpi(widget()));
            // The order is that of the two ElementsAre lists below.
            seen = {path->ft->getKey(path, "slot", nullptr).type,
                    path->ft->getKey(path, "name", nullptr).state,
                    status.rc,
                    fromCmpi(newWidget(call)).has("Name"),
                    fromCmpi(placed).has("Name"),
                    call.broker->xft->threadSleep != nullptr,
                    call.broker->mft != nullptr};
        });
        return seen;
    };
    EXPECT_THAT(observe(broker::openPegasus), ElementsAre(CMPI_sint64, 0x300, 12, false, false, true, false));
    EXPECT_THAT(observe(broker::sfcb), ElementsAre(CMPI_uint64, 0, 6, true, true, false, true));
}

TEST(Dialects, LoseAnArrayElementWithoutAValueEachInItsOwnWay)
{
    const auto sent = [](const broker::Dialect& dialect) {
        Broker cim(widgetOptions(dialect));
        const std::vector<Instance> widgets = must(cim.enumerate("TEST_Widget"));
        // The gap in the provider's array is reported under both dialects; only what arrives
        // differs.
        EXPECT_THAT(cim.takeViolations(),
                    ElementsAre(HasSubstr("TEST_Widget.Limits: an array element without a value")));
        return widgets.at(0)["Limits"];
    };
    // Here the gap arrives as 0 and the array keeps its three elements. Under sfcb the element is
    // dropped, so 7 moves up to index 1.
    EXPECT_EQ(sent(broker::openPegasus), Value::array(CMPI_uint64, {uint64_t{5}, uint64_t{0}, uint64_t{7}}));
    EXPECT_EQ(sent(broker::sfcb), Value::array(CMPI_uint64, {uint64_t{5}, uint64_t{7}}));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool releasedMemoryIsPoisoned = true; // Reading it is caught there, as the test above shows.
#else
constexpr bool releasedMemoryIsPoisoned = false;
#endif

TEST(Dialects, OwnTheArrayOfAnEnumerationWhereTheServerDoes)
{
    for (const broker::Dialect* dialect : {&broker::openPegasus, &broker::sfcb}) {
        Broker cim(widgetOptions(*dialect));
        cim.withCall([&](const Call& call) {
            const CMPIObjectPath* classPath = toCmpi(Path{"root/quarn", "TEST_Widget"});
            CMPIEnumeration* names =
                call.broker->bft->enumerateInstanceNames(call.broker, call.context, classPath, nullptr);
            CMPIArray* first = names->ft->toArray(names, nullptr);
            // An enumeration that owns its array gives the same one each time; otherwise each call
            // makes a new one.
            EXPECT_EQ(first == names->ft->toArray(names, nullptr), dialect->toArrayGivesItsOwn);
            // Only an array that belongs to the caller may be released, so the owned one must
            // refuse.
            EXPECT_EQ(first->ft->release(first).rc == CMPI_RC_OK, !dialect->toArrayGivesItsOwn);
            CMPIArray* second = names->ft->toArray(names, nullptr);
            // Fetched before the enumeration is released, because reading second->ft afterwards
            // could touch released memory.
            const CMPIArrayFT* table = second->ft; // As a caller that keeps it would call it.
            names->ft->release(names);
            // Skipped where the array went with its enumeration and reading it would stop the
            // test. Elsewhere an independent array still has its one element, and an owned one no
            // longer answers with 1.
            if (!releasedMemoryIsPoisoned || !dialect->toArrayGivesItsOwn) {
                EXPECT_EQ(table->getSize(second, nullptr) == 1, !dialect->toArrayGivesItsOwn);
            }
        });
        // Listed in the order they occur: first the refused release, then the size asked of a
        // released array, which is expected only if that call was made.
        std::vector<testing::Matcher<std::string>> faults;
        if (dialect->toArrayGivesItsOwn) {
            faults.push_back(HasSubstr("the array of toArray belongs to its enumeration"));
            if (!releasedMemoryIsPoisoned)
                faults.push_back(HasSubstr("a foreign CMPIArray"));
        }
        EXPECT_THAT(cim.takeViolations(), testing::ElementsAreArray(faults)) << dialect->name;

        // A clone of the array is its taker's to release, and a kept clone of the enumeration keeps the
        // array it hands out for as long as the clone lives.
        CMPIArray* copy = nullptr;
        CMPIEnumeration* kept = nullptr;
        cim.withCall([&](const Call& call) {
            const CMPIObjectPath* classPath = toCmpi(Path{"root/quarn", "TEST_Widget"});
            CMPIEnumeration* names =
                call.broker->bft->enumerateInstanceNames(call.broker, call.context, classPath, nullptr);
            const CMPIArray* array = names->ft->toArray(names, nullptr);
            copy = array->ft->clone(array, nullptr);
            kept = names->ft->clone(names, nullptr);
            // Both clones have to survive this release as well as the end of the call.
            names->ft->release(names);
        });
        // Fetched in one call and read in the next, which shows that the array lives as long as
        // the kept enumeration and not just as long as the call.
        CMPIArray* ofKept = nullptr;
        cim.withCall([&](const Call&) { ofKept = kept->ft->toArray(kept, nullptr); });
        cim.withCall([&](const Call&) {
            EXPECT_EQ(copy->ft->getSize(copy, nullptr), 1U);
            EXPECT_EQ(copy->ft->release(copy).rc, CMPI_RC_OK);
            // Where the enumeration does not own the array, it is not read here, in a later call
            // than the one that obtained it.
            if (dialect->toArrayGivesItsOwn) {
                EXPECT_EQ(ofKept->ft->getSize(ofKept, nullptr), 1U);
            }
            // Has to come last, since an array owned by the enumeration may not be read after it.
            kept->ft->release(kept);
        });
        EXPECT_THAT(cim.takeViolations(), IsEmpty()) << dialect->name;
    }
}

TEST(Faults, StrikeOnlyTheChosenCall)
{
    Broker cim(widgetOptions());
    // Of the three calls below only the second returns null. The failure is then used up, so none
    // is pending.
    cim.failNthCall(2);
    cim.withCall([](const Call& call) {
        for (const bool fails : {false, true, false})
            EXPECT_EQ(call.broker->eft->newArgs(call.broker, nullptr) == nullptr, fails);
    });
    EXPECT_FALSE(cim.failurePending());
    EXPECT_THAT(cim.takeViolations(), IsEmpty());
}

/// Shaped like the providers' pollers: an attached thread that sleeps, and starts and joins an attached
/// worker for each poll, which prepares the next one's context.
struct Poller {
    const CMPIBroker* broker = nullptr;
    const CMPIContext* own = nullptr;
    const CMPIContext* next = nullptr;
    // Atomic because the test's thread reads it while the workers count.
    std::atomic<int> polls = 0;

    static void* work(void* argument)
    {
        auto& self = *static_cast<Poller*>(argument);
        // Kept in a local, as self.next is overwritten before this context is needed for
        // detaching.
        const CMPIContext* context = self.next;
        self.broker->bft->attachThread(self.broker, context);
        // Left unreleased on purpose: the count of two objects in the VirtualTime test holds only
        // if detaching frees it.
        self.broker->eft->newString(self.broker, "short-lived", nullptr);
        // Prepared while still attached, yet it has to outlive the detach, because the next worker
        // attaches with it. The fourth poll leaves null instead, which ends the loop in run.
        self.next = ++self.polls < 4 ? self.broker->bft->prepareAttachThread(self.broker, context) : nullptr;
        self.broker->bft->detachThread(self.broker, context);
        return nullptr;
    }

    static void* run(void* argument)
    {
        auto& self = *static_cast<Poller*>(argument);
        self.broker->bft->attachThread(self.broker, self.own);
        while (self.next) {
            // Joining before the loop tests self.next again ensures that the worker has finished
            // writing it.
            self.broker->xft->joinThread(self.broker->xft->newThread(work, argument, false), nullptr);
            self.broker->xft->threadSleep(10'000);
        }
        self.broker->bft->detachThread(self.broker, self.own);
        return nullptr;
    }

    // Sets every field before the thread starts, since run reads them at once. The thread is
    // detached, so nobody can join it and the Poller has to outlive it.
    void start(const Call& call)
    {
        broker = call.broker;
        own = call.broker->bft->prepareAttachThread(call.broker, call.context);
        next = call.broker->bft->prepareAttachThread(call.broker, call.context);
        call.broker->xft->newThread(run, this, true);
    }
};

/// OpenPegasus, but with sleeps that a cleanup cuts short, as the broker's are.
constexpr broker::Dialect cutSleeps = [] {
    broker::Dialect dialect = broker::openPegasus;
    // The only difference from OpenPegasus, so a contrast between the two dialects comes down to
    // how sleeps end.
    dialect.sleepsUncut = false;
    return dialect;
}();

TEST(VirtualTime, StepsFromDeadlineToDeadline)
{
    // Declared before the broker and therefore destroyed after it, as the thread uses the poller
    // until the broker is done.
    Poller poller;
    Broker cim(widgetOptions(cutSleeps));
    cim.withCall([&](const Call& call) { poller.start(call); });
    ASSERT_TRUE(cim.settle());
    EXPECT_EQ(poller.polls, 1);
    // One millisecond short of the first sleep's end at 10,000.
    cim.advance(9'999ms);
    EXPECT_EQ(poller.polls, 1);
    // Moves the time to 20,000, past the deadlines at 10,000 and 20,000, for polls two and three.
    // Jumping straight to the end would give only one more poll, because the next sleep would then
    // begin at 20,000.
    cim.advance(10'001ms);
    EXPECT_EQ(poller.polls, 3);
    EXPECT_EQ(cim.usage().objects, 2U) << "the poller's context and the next poll's";
    EXPECT_EQ(cim.usage().threads, 1U);

    cim.shutdown();
    EXPECT_EQ(cim.usage().threads, 0U);
    EXPECT_THAT(cim.takeViolations(), IsEmpty());
}

// OpenPegasus waits for a sleep to end before a cleanup goes on, and ends the process under the provider's
// threads when the cleanups of a process take too long.
TEST(Threads, ACleanupThatWaitsForALongSleepIsAFaultWhereSleepsRunToTheirEnd)
{
    for (const broker::Dialect* dialect : {&broker::openPegasus, &cutSleeps}) {
        Poller poller;
        Broker cim(widgetOptions(*dialect));
        cim.withCall([&](const Call& call) { poller.start(call); });
        // Lets the poller reach its sleep, so that the shutdown meets a sleeping thread.
        ASSERT_TRUE(cim.settle());
        cim.shutdown();
        if (dialect->sleepsUncut)
            EXPECT_THAT(cim.takeViolations(),
                        ElementsAre(HasSubstr("a cleanup would wait for the end of a sleep")))
                << dialect->name;
        else
            EXPECT_THAT(cim.takeViolations(), IsEmpty()) << dialect->name;
    }
}

void* nothing(void*)
{
    return nullptr;
}

/// Joins what the server gives, and what it does not give with the operating system's own call.
void join(const CMPIBroker* broker, void* thread)
{
    // The fallback takes the handle to be the pthread_t itself.
    if (broker->xft->joinThread)
        broker->xft->joinThread(thread, nullptr);
    else
        pthread_join(reinterpret_cast<pthread_t>(thread), nullptr);
}

/// On a thread that the server started and that never attached: starts one thread and joins another.
struct Unattached {
    const CMPIBroker* broker;
    void* other;

    static void* run(void* argument)
    {
        const auto& self = *static_cast<Unattached*>(argument);
        // A refused start gives null and is not joined, so just one joinThread fault is expected,
        // from the join of the other thread.
        if (void* started = self.broker->xft->newThread(nothing, nullptr, false))
            join(self.broker, started);
        join(self.broker, self.other);
        return nullptr;
    }
};

TEST(Threads, NeedAnAttachedCallerWhereTheServerSaysSo)
{
    for (const broker::Dialect* dialect : {&broker::openPegasus, &broker::sfcb}) {
        Broker cim(widgetOptions(*dialect));
        cim.withCall([&](const Call& call) {
            // The call's own thread is attached, so starting other is no fault. The same thread
            // joins the outer one before unattached goes out of scope.
            Unattached unattached{call.broker, call.broker->xft->newThread(nothing, nullptr, false)};
            join(call.broker, call.broker->xft->newThread(Unattached::run, &unattached, false));
        });
        if (dialect->threadsNeedAttachment)
            EXPECT_THAT(cim.takeViolations(),
                        UnorderedElementsAre(HasSubstr("newThread: the thread is not attached"),
                                             HasSubstr("joinThread: the thread is not attached")))
                << dialect->name;
        else
            EXPECT_THAT(cim.takeViolations(), IsEmpty()) << dialect->name;
    }
}

TEST(DateTimes, ConvertBetweenTextAndMicroseconds)
{
    Broker cim(widgetOptions());
    cim.withCall([](const Call& call) {
        const auto format = [&](CMPIUint64 microseconds, bool interval) {
            const CMPIValue value{.dateTime = call.broker->eft->newDateTimeFromBinary(
                                      call.broker, microseconds, interval, nullptr)};
            return fromCmpi(&value, CMPI_dateTime).string();
        };
        const auto parse = [&](const char* text) {
            return call.broker->eft->newDateTimeFromChars(call.broker, text, nullptr);
        };
        // One microsecond into 1 March 2100. That year is not a leap year, so a wrong century rule
        // would show as 29 February.
        EXPECT_EQ(format(4'107'542'400'000'001, false), "21000301000000.000001+000");
        // 90,061 seconds are 86,400 + 3,600 + 60 + 1: one day, one hour, one minute and one
        // second.
        EXPECT_EQ(format(90'061'000'000, true), "00000001010101.000000:000");
        // Midnight at 60 minutes behind UTC is 01:00 UTC, hence 3,600 seconds in microseconds.
        const CMPIDateTime* west = parse("19700101000000.000000-060");
        EXPECT_EQ(west->ft->getBinaryFormat(west, nullptr), 3'600'000'000U);
        // 2023 has no 29 February, and an impossible date gives null instead of rolling over to
        // March.
        EXPECT_EQ(parse("20230229000000.000000+000"), nullptr);
    });
}

} // namespace
} // namespace quarn::test
