/*
 * Provokes mistakes that a provider can make against the broker's CMPI tables and checks how they
 * are answered: with a status code, and for real misuse also with an entry that takeViolations
 * hands over. Each test builds a Broker from widgetOptions, runs provider code inside a call or
 * through the swappable method slot, and then compares statuses, results and violations. Other
 * tests run long loops and check that released objects give back their memory. The resident-memory
 * test is built only without AddressSanitizer, the use-after-release test only with it.
 */
#include "widgets.h"

#include "harness/child_process.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include <thread>
#include <tuple>
#include <utility>

namespace quarn::test {
namespace {

// One row of the table: commit makes the mistake and returns the status it got, code is the status
// the whole request must end with, and violation is a fragment of the single entry that must be
// recorded.
struct Misuse {
    const char* violation;
    CMPIrc code;
    std::function<CMPIStatus(const Call&, const CMPIResult*)> commit;
};

// The closure owns the value but holds only the pointer to name, so name has to outlive it; the
// rows pass string literals. The status comes from setProperty, and nothing is put in the result.
auto setting(const char* name, Value value)
{
    return [name, value = std::move(value)](const Call& call, const CMPIResult*) {
        return set(newWidget(call), name, value);
    };
}

// The closure keeps its own copy of the path and converts it only when it runs, inside the call
// whose result it fills.
auto returning(Path path)
{
    return [path = std::move(path)](const Call&, const CMPIResult* result) {
        return result->ft->returnObjectPath(result, toCmpi(path));
    };
}

TEST(Strictness, MisuseIsRefusedAndRecorded)
{
    // A link with sound references at both ends. The row for the missing key Name replaces just
    // one end, so the nested path is its only fault.
    const Path link{"root/quarn", "TEST_Link", {{"From", widget()}, {"To", widget()}}};
    // Every row carries a fault of its own. The first passes the number 1, which would fit in a
    // uint32, and is still refused because the types must match exactly; it also writes "size"
    // while the message has "Size", so the name is matched without regard to case.
    const Misuse cases[] = {
        {"Size is uint32, not uint16", CMPI_RC_ERR_INVALID_DATA_TYPE, setting("size", uint16_t{1})},
        {"Colour is not declared", CMPI_RC_ERR_NO_SUCH_PROPERTY, setting("Colour", "red")},
        {"takes a TEST_Widget, not a TEST_Link", CMPI_RC_ERR_TYPE_MISMATCH, setting("Spare", Instance{link})},
        {"lacks the key Slot", CMPI_RC_ERR_INVALID_PARAMETER, returning(widget().without("Slot"))},
        {"lacks the key Name", CMPI_RC_ERR_INVALID_PARAMETER,
         returning(link.with("To", widget().without("Name")))},
        {"undeclared key Size", CMPI_RC_ERR_INVALID_PARAMETER, returning(widget().with("Size", 1U))},
        {"Slot is uint16, not string", CMPI_RC_ERR_INVALID_DATA_TYPE, returning(widget().with("Slot", "1"))},
        {"has no namespace", CMPI_RC_ERR_INVALID_PARAMETER, returning({"", "TEST_Widget", widget().keys})},
        {"TEST_Gadget is not in the schema", CMPI_RC_ERR_INVALID_CLASS,
         returning({"root/quarn", "TEST_Gadget"})},
        {"returnInstance: the wrong call", CMPI_RC_ERR_NOT_SUPPORTED,
         [](const Call& call, const CMPIResult* result) {
             // The instance itself is well formed. It is refused because the result was opened
             // with Delivery::Paths.
             return result->ft->returnInstance(result, newWidget(call));
         }},
        {"already finished", CMPI_RC_ERR_FAILED,
         [](const Call&, const CMPIResult* result) {
             // The first call is legitimate and its status is dropped; the second one supplies the
             // status that the row checks.
             result->ft->returnDone(result);
             return result->ft->returnDone(result);
         }},
        {"chars in a string array", CMPI_RC_ERR_TYPE_MISMATCH,
         [](const Call& call, const CMPIResult*) {
             // The array has one element, so index 0 is in range and only the type of the element
             // can be refused.
             CMPIArray* array = call.broker->eft->newArray(call.broker, 1, CMPI_stringA, nullptr);
             return array->ft->setElementAt(array, 0, chars("x"), CMPI_chars);
         }},
        {"not attached", CMPI_RC_ERR_FAILED,
         [](const Call& call, const CMPIResult*) {
             CMPIStatus status{};
             // A new thread has no attachment to the broker, which is the mistake here. Joining at
             // once lets status be read without a race and keeps the captured references valid.
             std::thread([&] { call.broker->eft->newObjectPath(call.broker, "a", "b", &status); }).join();
             return status;
         }},
        {"exception escaped", CMPI_RC_ERR_FAILED,
         [](const Call&, const CMPIResult*) -> CMPIStatus { throw 1; }},
    };
    // One broker serves all rows, so a violation left over from one row would break the exact
    // match in the next.
    Broker cim(widgetOptions());
    for (const Misuse& misuse : cases) {
        SCOPED_TRACE(misuse.violation);
        const auto response = cim.withResult(Delivery::Paths, misuse.commit);
        EXPECT_THAT(response, FailsWith(misuse.code));
        // The refused path must not reach the caller along with the error.
        EXPECT_THAT(response.value, IsEmpty());
        // ElementsAre with one matcher demands exactly one entry, so a mistake reported twice
        // fails as surely as one not reported.
        EXPECT_THAT(cim.takeViolations(), ElementsAre(HasSubstr(misuse.violation)));
    }
}

// A null of the wrong type, or for an undeclared property, gets the same status code as a real
// value would, but is not recorded as a violation.
TEST(Strictness, AMisfitNullIsOnlyRefused)
{
    Broker cim(widgetOptions());
    cim.withCall([](const Call& call) {
        const CMPIInstance* instance = newWidget(call);
        EXPECT_EQ(set(instance, "Colour", Value::null(CMPI_string)).rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
        EXPECT_EQ(set(instance, "Size", Value::null(CMPI_string)).rc, CMPI_RC_ERR_INVALID_DATA_TYPE);
        EXPECT_EQ(set(instance, "tags", Value::null(CMPI_stringA)).rc, CMPI_RC_OK);
        // The refused nulls leave nothing behind, while the accepted one is listed under its
        // declared spelling although it was set as "tags". The keys Name and Slot came with the
        // path and are not listed as properties.
        EXPECT_THAT(propertyNames(fromCmpi(instance)), ElementsAre("Tags"));
    });
    EXPECT_THAT(cim.takeViolations(), IsEmpty());
}

TEST(Strictness, ObjectsDieWithTheCallAndClonesMustBeReleased)
{
    Broker cim(widgetOptions());
    CMPIInstance* kept = nullptr;
    cim.withCall([&](const Call& call) {
        const CMPIInstance* instance = newWidget(call);
        set(instance, "Size", 1U);
        // The clone is taken while Size is 1, and the original is then set to 2. Reading 1 from
        // the clone after the call shows that it shares nothing with the original.
        kept = instance->ft->clone(instance, nullptr);
        set(instance, "Size", 2U);
        // This clone is dropped on purpose; it is the one that shutdown has to report.
        toCmpi(widget())->ft->clone(toCmpi(widget()), nullptr);
    });
    // The two survivors are the instance clone in kept and the dropped path clone. The widget and
    // the paths made during the call are gone.
    EXPECT_EQ(cim.usage().objects, 2U);
    EXPECT_EQ(fromCmpi(kept)["Size"], 1);
    // Released before shutdown, so that only the path clone remains to be reported.
    kept->ft->release(kept);

    cim.shutdown();
    EXPECT_THAT(cim.takeViolations(), ElementsAre("a clone of a CMPIObjectPath was never released"));
}

/// The heap in use, by every thread.
size_t heapBytes()
{
    // uordblks counts what is in use within the arenas and leaves out large blocks that malloc
    // maps on their own; hblkhd adds those.
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// A poller attached for months makes and releases objects on every round, and a long loop may free its
// objects with mark and release. Neither may hold on to what it gave back, even where each round keeps
// what it made until the next round has made its own.
TEST(Strictness, ObjectsReleasedEarlyLeaveNothingBehind)
{
    Broker cim(widgetOptions(broker::sfcb));
    cim.withCall([&](const Call& call) {
        const CMPIBroker* b = call.broker;
        // Gives the first round something to release, so every round follows the same steps.
        CMPIString* kept = b->eft->newString(b, "the last round's", nullptr);
        const auto makeSome = [&] {
            CMPIObjectPath* path = b->eft->newObjectPath(b, "root/quarn", "TEST_Widget", nullptr);
            CMPIInstance* instance = b->eft->newInstance(b, path, nullptr);
            CMPIString* text =
                b->eft->newString(b, "a text that is too long to be kept inside the string", nullptr);
            return std::tuple(path, instance, text);
        };
        const auto churn = [&] {
            for (int round = 0; round < 10'000; ++round) {
                // Objects are released one by one here, in the reverse of the order in which they
                // were made.
                const auto [path, instance, text] = makeSome();
                text->ft->release(text);
                instance->ft->release(instance);
                path->ft->release(path);

                // The objects made after the mark are never released singly; releasing to the mark
                // has to free all three. The string in kept is older than the mark and must
                // survive.
                CMPIGcStat* mark = b->mft->mark(b, nullptr);
                makeSome();
                b->mft->release(b, mark);

                // The new string is made before the old one goes, so there is never a moment
                // without a live object, and memory that is only reclaimed once everything is gone
                // would pile up.
                CMPIString* next = b->eft->newString(b, "this round's", nullptr);
                // exchange stores the new string and yields the old one. The function is looked up
                // through kept before the argument is evaluated, so the old string is released
                // through its own table.
                kept->ft->release(std::exchange(kept, next));
            }
        };
        const size_t objects = cim.usage().objects;
        // The first run lets pools and allocator caches reach their working size, so that the
        // second measures growth alone. The limit of 16384 bytes over 10,000 rounds means that
        // even two bytes lost per round, 20,000 in all, would fail.
        churn();
        const size_t warm = heapBytes();
        churn();
        EXPECT_LT(heapBytes(), warm + 16 * 1024);
        EXPECT_EQ(cim.usage().objects, objects);
    });
    EXPECT_THAT(cim.takeViolations(), IsEmpty());
}

#if !defined(__SANITIZE_ADDRESS__) // ASan holds freed memory back, and the resident size with it.
size_t residentBytes()
{
    // The file starts with the total size and then the resident size, both in pages, hence the
    // multiplication below.
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Where a thread's objects last until it ends, a thread that attaches and detaches for each poll keeps
// nothing of the polls in which it released all it made.
TEST(Strictness, AThreadThatAttachesAgainAndAgainKeepsOnlyWhatItHolds)
{
    Broker cim(widgetOptions(broker::sfcb));
    cim.withCall([&](const Call& call) {
        const CMPIBroker* b = call.broker;
        // Prepared here, since preparing leaves objects on the preparing thread.
        std::vector<const CMPIContext*> contexts(11'000);
        for (const CMPIContext*& context : contexts)
            context = b->bft->prepareAttachThread(b, call.context);
        size_t grown = 0;
        // All polls run on one thread, and the measuring is done before it ends, because its end
        // would free what it had piled up.
        std::thread([&] {
            // The iterator runs on across both calls of polls: 1,000 contexts to warm up and
            // 10,000 to measure use up the 11,000, and none is attached twice.
            auto context = contexts.begin();
            const auto polls = [&](int count) {
                for (int poll = 0; poll < count; ++poll, ++context) {
                    b->bft->attachThread(b, *context);
                    CMPIString* text = b->eft->newString(b, "polled", nullptr);
                    text->ft->release(text);
                    b->bft->detachThread(b, *context);
                }
            };
            polls(1'000);
            const size_t warm = residentBytes();
            polls(10'000);
            const size_t now = residentBytes();
            // The sizes are unsigned, so a shrinking process would otherwise show up as an
            // enormous growth.
            grown = now > warm ? now - warm : 0;
        }).join();
        // Four MiB over 10,000 polls allows about 419 bytes for each, so a thread that kept a page
        // per poll would fail by far.
        EXPECT_LT(grown, size_t{4} << 20);
    });
    EXPECT_THAT(cim.takeViolations(), IsEmpty());
}
#endif

#if defined(__SANITIZE_ADDRESS__)
// The memory of a released string serves the next one, but not at once: a provider that goes on using
// what it released must still be caught.
TEST(Strictness, AHandleUsedAfterItsReleaseIsCaught)
{
    GTEST_FLAG_SET(death_test_style, deathTestStyle());
    // The broker is built inside the statement under test, so it lives wholly in the process that
    // is expected to die.
    const auto useAfterRelease = [] {
        Broker cim(widgetOptions(broker::sfcb));
        cim.withCall([&](const Call& call) {
            const CMPIBroker* b = call.broker;
            CMPIString* released = b->eft->newString(b, "released", nullptr);
            released->ft->release(released);
            // If this string took over the released memory at once, the stale handle would point
            // at a live object and the trace would pass unnoticed.
            b->eft->newString(b, "made next", nullptr);
            b->eft->trace(b, CMPI_LEV_INFO, "widgets", nullptr, released);
        });
    };
    EXPECT_DEATH(useAfterRelease(), "AddressSanitizer");
}
#endif

TEST(Strictness, MethodsAreHeldToTheirDeclaration)
{
    using Method = CMPIStatus (*)(const CMPIBroker*, const CMPIResult*, const CMPIArgs*, CMPIArgs*);
    // Static storage lets the lambdas below use it without a capture, and only lambdas without
    // captures convert to the plain function pointer Method.
    static constexpr CMPIValue zero{};
    const std::pair<const char*, Method> cases[] = {
        {"without returnData", [](auto...) { return CMPIStatus{}; }},
        {"returns uint32, not uint16",
         [](auto*, auto* result, auto*, auto*) {
             return result->ft->returnData(result, &zero, CMPI_uint16);
         }},
        {"Force is not an out-parameter",
         [](auto*, auto*, auto*, auto* out) { return out->ft->addArg(out, "Force", &zero, CMPI_uint16); }},
        {"Other is reference, not string",
         [](auto*, auto*, auto*, auto* out) {
             return out->ft->addArg(out, "Other", chars("x"), CMPI_chars);
         }},
        {"Notes has an unset string",
         [](auto* broker, auto*, auto*, auto* out) {
             // The one element is never set, and that is the fault; the array's type is as
             // declared.
             const CMPIValue notes{.array = broker->eft->newArray(broker, 1, CMPI_string, nullptr)};
             return out->ft->addArg(out, "Notes", &notes, CMPI_stringA);
         }},
    };
    Broker cim(widgetOptions());
    // The library exports a variable holding a function pointer. Assigning through this reference
    // changes the body that the next invoke runs.
    auto& method = *static_cast<Method*>(cim.findExport("libTEST_Widget.so", "widgetMethod"));
    for (const auto& [violation, body] : cases) {
        method = body;
        EXPECT_THAT(cim.invoke(widget(), "poke"), Not(IsOk())) << violation;
        EXPECT_THAT(cim.takeViolations(),
                    ElementsAre(AllOf(testing::StartsWith("TEST_Widget: "), HasSubstr(violation))));
    }

    // The reference has no namespace on the way in, and needs one on the way out.
    method = [](auto*, auto* result, auto* in, auto* out) {
        const CMPIData other = in->ft->getArg(in, "Other", nullptr);
        // The status is ignored because a refusal would show below, where the response must be OK
        // and hold the reference.
        out->ft->addArg(out, "Other", &other.value, other.type);
        return result->ft->returnData(result, &zero, CMPI_uint32);
    };
    const auto response =
        cim.invoke(widget(), "Poke", {{"Other", Path{"", "TEST_Widget", widget("b").keys}}});
    EXPECT_THAT(response, IsOk());
    // The method never calls returnDone, and the response is still OK; finished only tells whether
    // the call was made.
    EXPECT_FALSE(response.finished);
    // The path went in with an empty namespace and comes out equal to widget("b"), which is in
    // root/quarn, so it was filled in on the way.
    EXPECT_EQ(response.value.out["Other"], widget("b"));
}

} // namespace
} // namespace quarn::test
