// Clone and split jobs, to their ends and through their failures.
#include "fixture.h"
#include "jobcontrol/job.h"

namespace quarn::test {
namespace {

using Progress = JobTest;

// The counts are texts, so that a case can send numbers that are negative or at the limits of 64
// bits.
std::string splitEntry(const std::string& completed, const std::string& total,
                       const std::string& path = splitOfClone)
{
    return "<clone-status><e><path>" + path + "</path><blocks-completed>" + completed +
           "</blocks-completed><blocks-total>" + total + "</blocks-total></e></clone-status>";
}

TEST_F(Progress, ACloneRunsToItsNewLun)
{
    // Each read asks for the status once and finds the clone a quarter further: 25, 50, 75 and
    // then 100.
    const Path job = addJob(cim, {cloneOfLogs});
    EXPECT_THAT(must(jobs.get(job)), HasProperties({{"JobState", "4"},
                                                    {"JobStatus", "Running"},
                                                    {"PercentComplete", "25"},
                                                    {"OperationalStatus", "{2}"}}));
    EXPECT_EQ(progress(job), "4 at 50%");
    EXPECT_EQ(progress(job), "4 at 75%");
    EXPECT_THAT(must(jobs.get(job)), HasProperties({{"JobState", "7"},
                                                    {"JobStatus", "Completed"},
                                                    {"PercentComplete", "100"},
                                                    {"OperationalStatus", "{2, 17}"},
                                                    {"Description", "A test job"},
                                                    {"DeleteOnCompletion", "false"},
                                                    {"TimeBeforeRemoval", "00000000010000.000000:000"},
                                                    {"ErrorCode", "0"},
                                                    {"ErrorDescription", "NULL"}}));
    // Forgets the earlier requests, so that the check below shows a finished job being read
    // without asking the storage system again.
    lab.clearRequests();
    EXPECT_EQ(progress(job), "7 at 100%");
    EXPECT_THAT(lab.requestNames(), IsEmpty());
    EXPECT_NO_THROW(lun("/vol/db/logs-copy"));
}

TEST_F(Progress, AFailedCloneEndsWithItsReasonAndIsCleared)
{
    // With a step of 60 the first read shows 60%. The second finds the clone failed, and the job
    // keeps the 60% it had reached.
    lab.update("alpha", "clones", {{"clone-op-id", 7}}, {{"step", 60}, {"reason", "No space left"}});
    // Not even a clearing whose reply is lost hides the reason.
    lab.fail({.request = "clone-clear", .how = Close{}});
    const Path job = addJob(cim, {cloneOfLogs});
    EXPECT_EQ(progress(job), "4 at 60%");
    EXPECT_THAT(must(jobs.get(job)), HasProperties({{"JobState", "10"},
                                                    {"JobStatus", "Error"},
                                                    {"PercentComplete", "60"},
                                                    {"OperationalStatus", "{17, 6}"},
                                                    {"ErrorCode", "1"},
                                                    {"ErrorDescription", "No space left"}}));
    // Close strikes after the request was carried out, so the entry is gone although the reply
    // never came.
    EXPECT_THAT(lab.read("alpha", "clones", {{"clone-op-id", 7}}), IsEmpty());
}

TEST_F(Progress, CloneReplies)
{
    // One job goes through all the cases in this order, so the 40% from the first has to survive
    // the later ones. Of two entries the first counts. A refusal with 14814, an empty status and
    // an unknown state leave the job running. Only a reply without a status element ends it, which
    // is why that case is last.
    const std::pair<decltype(Fault::how), const char*> cases[] = {
        {Reply{"<status><e><clone-state>RUNNING</clone-state><percent-done>40</percent-done></e>"
               "<e><clone-state>failed</clone-state></e></status>"},
         "4 at 40%"},
        {Refuse{14814}, "4 at 40%"},
        {Reply{"<status/>"}, "4 at 40%"},
        {Reply{"<status><e><clone-state>paused</clone-state></e></status>"}, "4 at 40%"},
        {Reply{""}, "10 at 40%"},
    };
    const Path job = addJob(cim, {"7x:/vol/volA/lunC:abc:def"});
    for (const auto& [how, expected] : cases) {
        // Limited to one request, so that each fault is used up by the read below and can't reach
        // into the next case.
        lab.fail({.request = cloneStatus, .times = 1, .how = how});
        EXPECT_EQ(progress(job), expected);
    }
    EXPECT_EQ(text(must(jobs.get(job)), "ErrorDescription"), "No 'status' property.");
    // The id is read up to the first character that isn't a digit, so "7x" is sent as "7". The
    // uuid is all that follows the second colon, "abc:def", with its own colon kept.
    EXPECT_EQ(Json::parse(lab.requests().back().arguments.at("clone-id"))["clone-id-info"],
              Json({{"clone-op-id", "7"}, {"volume-uuid", "abc:def"}}));

    // A negative id and one too large for 64 bits are both sent as "0", not wrapped round to some
    // other operation's id.
    for (const char* parameter : {"-7:/vol/volA/lunC:abc", "99999999999999999999:/vol/volA/lunC:abc"}) {
        lab.fail({.request = cloneStatus, .times = 1, .how = Refuse{14814}});
        progress(addJob(cim, {parameter}));
        EXPECT_EQ(Json::parse(lab.requests().back().arguments.at("clone-id"))["clone-id-info"]["clone-op-id"],
                  Json("0"))
            << parameter;
    }
}

TEST_F(Progress, ABadParameterOrAMereCheckSendsNothing)
{
    // None of these yields a volume uuid, not even ":::" with its three colons. The job then ends
    // with this error before any request is made.
    for (const char* parameter : {"", ":::", "7", "7:/vol/db/x", "7:/vol/db/x:"})
        EXPECT_EQ(text(must(jobs.get(addJob(cim, {parameter}))), "ErrorDescription"), " vol-uuid is NULL.");

    // Calls the exported function itself, because the test has to set `checkOnly`.
    const auto update =
        reinterpret_cast<implGetJobUpdate>(cim.findExport("libstoragevolumecore.so", "getJobUpdate"));
    QUARNStatus status{1, nullptr};
    // A mere check gets no storage system, only null, and answers that the state is unknown.
    EXPECT_EQ(update(nullptr, splitOfClone, 50, /*checkOnly=*/1, &status).mJobStateID, JOB_STATE_UNKNOWN);
    EXPECT_FALSE(checkStatus(&status));
    // Covers the whole test, the jobs with bad parameters as well as the check.
    EXPECT_THAT(lab.requestNames(), IsEmpty());
}

TEST_F(Progress, ASplitRunsUntilItsSnapshotIsGone)
{
    const Path job = addJob(cim, {splitOfClone});
    for (const char* expected : {"4 at 25%", "4 at 50%", "4 at 75%"})
        EXPECT_EQ(progress(job), expected);
    // At 75% the split still needs its snapshot, so reads up to here must not have deleted it.
    EXPECT_TRUE(hasBackingSnapshot());

    // It is not over while the deletion cannot be delivered. The next look gets error 9048.
    lab.fail({.request = deleteSnapshot, .times = 1, .how = HttpError{503}});
    // This read finds the split done, but the deletion fails with HTTP 503, so the job stays at
    // its last percentage. The next read tries the deletion again and completes.
    EXPECT_EQ(progress(job), "4 at 75%");
    EXPECT_EQ(progress(job), "7 at 100%");
    EXPECT_FALSE(hasBackingSnapshot());
}

TEST_F(Progress, OnlyASoundReplyFinishesASplit)
{
    // The last member tells whether the snapshot's deletion must be sent. 0 of 0 keeps the earlier
    // 25%, and 2 of 3 is rounded down to 66. The huge pair must give 99, neither overflowing nor
    // rounding up to 100. -5 of -5 is an error although the two are equal. Missing elements and a
    // refusal are errors too. A deletion follows only 9 of 9, or a list whose sole entry has a
    // path in different case and so belongs to another LUN.
    const std::tuple<decltype(Fault::how), const char*, bool> cases[] = {
        {Reply{splitEntry("0", "0")}, "4 at 25%", false},
        {Reply{splitEntry("2", "3")}, "4 at 66%", false},
        {Reply{splitEntry("18446744073709551614", "18446744073709551615")}, "4 at 99%", false},
        {Reply{splitEntry("-5", "-5")}, "10 at 25%", false},
        {Reply{"<clone-status><e/></clone-status>"}, "10 at 25%", false},
        {Reply{""}, "10 at 25%", false},
        {Refuse{}, "10 at 25%", false},
        {Reply{splitEntry("9", "9")}, "7 at 100%", true},
        {Reply{splitEntry("1", "9", "/vol/db/DATA-CLONE")}, "7 at 100%", true},
    };
    // A step of 0 holds the split at 25%, so that every case starts from the same point.
    lab.update("alpha", "clone-splits", {{"path", splitOfClone}}, {{"blocks-completed", 30}, {"step", 0}});
    // A Reply answers in place of carrying the request out, so the snapshot outlives the cases
    // that delete it.
    lab.fail({.request = deleteSnapshot, .how = Reply{}});
    for (const auto& [how, expected, deletes] : cases) {
        const Path job = addJob(cim, {splitOfClone});
        // Reads once before the fault is set, to give the job the 25% that the failing cases must
        // keep.
        ASSERT_EQ(progress(job), "4 at 25%");
        lab.fail({.request = splitStatus, .times = 1, .how = how});
        EXPECT_EQ(progress(job), expected);
        // The deletion would be the last request of the read, after the status, so looking at the
        // last name is enough.
        EXPECT_EQ(lab.requestNames().back() == deleteSnapshot, deletes) << expected;
    }
}

TEST_F(Progress, ARefusedDeletionOfTheSnapshotIsReported)
{
    // A step of 120 takes the split past its end by the first read, so the deletion is tried at
    // once.
    lab.update("alpha", "clone-splits", {{"path", splitOfClone}}, {{"step", 120}});
    lab.fail({.request = deleteSnapshot, .how = Refuse{.reason = "It is locked"}});
    const Path job = addJob(cim, {splitOfClone});
    // A refusal is final, unlike a deletion that couldn't be delivered: the job fails, though at
    // 100%, since the split itself was done.
    EXPECT_EQ(progress(job), "10 at 100%");
    EXPECT_THAT(text(must(jobs.get(job)), "ErrorDescription"), HasSubstr("It is locked"));
}

} // namespace
} // namespace quarn::test
