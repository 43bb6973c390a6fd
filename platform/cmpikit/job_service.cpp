/*
 * Keeps track of long operations on storage systems and hands them out as Job records through one
 * table of functions. Each request opens the job store, brings the unfinished rows up to date by
 * asking the library named in each row, and copies them into records that own their strings. A
 * background worker repeats the same refresh until it finds no unfinished job, and adding or
 * reading an unfinished job sets it going again. The store is shared between processes, so a job
 * is asked about and saved only under its claim, while gResumed keeps the search at start-up to
 * one per process.
 */
#include "jobcontrol/service.h"

#include "background/worker.h"
#include "job_store.h"
#include "managed.h"
#include "settings/settings.h"
#include "support/jobs.h"
#include "wbemquarni/background.h"

#include <algorithm>
#include <atomic>

using namespace quarn;
using namespace quarn::kit;

namespace {

using JobLibrary = Loaded<JobImpl, VRKLoadJobImpl, VRKUnloadJobImpl>;

/// Lets a process that lives for one request take the jobs a step further.
constexpr std::chrono::seconds graceAtExit{1};

/// Whether this process has looked for the jobs of earlier ones, or is polling anyway.
std::atomic<bool> gResumed;

// Bringing jobs up to date

void endInError(JobRow& job, std::string reason)
{
    // Only the row in memory changes, so the caller must still pass it to saveProgress. The
    // percentage is left alone: a job that fails at 40 percent ends as an exception at 40.
    job.current.state = JOB_STATE_EXCEPTION;
    job.error = std::move(reason);
}

// Leaves the library's answer in job.current and saves no progress itself. An Error thrown from
// here is final for the job, since refresh turns it into an exception state with the error's text.
void askLibrary(JobStore& store, JobRow& job)
{
    const Owned<Filer> filer = filerWithId(job.system);
    if (!filer)
        throw Error("The storage system \"" + job.system + "\" is no longer managed");

    StorageStatus status;
    const ProviderUpdate update =
        JobLibrary(job.library.c_str())
            ->mGetJobUpdate(filer.get(), job.parameter.c_str(), job.current.percent, 0, status.get());
    // No answer is not an answer without a state: job.current stays as it was, the time of unknown
    // answers is not started or cleared, and the next round simply asks again.
    if (status.failed() && isUnanswered(status.get()))
        return;
    // An unknown state must not be stored, because isFinished takes every state but running as
    // finished and the polling would stop. The last known state and percentage stay instead.
    if (update.mJobStateID != JOB_STATE_UNKNOWN)
        job.current = {update.mJobStateID, update.mPercentComplete};
    // Only an answer that gets past this check counts for the time below. With a jobLifetime of
    // one hour, a job first reported unknown at 10:00 is kept at 10:59 and ended by the first such
    // answer after 11:00. A known state in between starts the hour afresh.
    check(status);

    // An operation that the storage system has forgotten would otherwise be polled for ever.
    if (update.mJobStateID != JOB_STATE_UNKNOWN)
        store.noteKnown(job);
    else if (store.noteUnknown(job) > settings::current()->jobLifetime)
        throw Error("The storage system \"" + job.system + "\" no longer reports the state of the operation");
}

/// A job that someone else is updating stays as it was read: no reader waits for another's request.
void refresh(JobStore& store, JobRow& job)
{
    if (job.isFinished())
        return;
    // Held until refresh returns, so that asking the library, comparing and saving are not
    // interleaved with another updater of the same job.
    const JobClaim claim(job);
    if (!claim)
        return;

    // It may have moved on, or even gone, between the reading and the claim.
    std::vector<JobRow> latest = store.select({.mInstanceID = job.instanceId.c_str()});
    // The caller keeps the row from its first reading, which still says running.
    if (latest.empty())
        return;
    // The caller's own row is replaced, so readJobs and refreshUnfinished see the newer state even
    // if another process has saved it.
    job = std::move(latest.front());
    if (job.isFinished())
        return;

    const JobProgressRow before = job.current;
    try {
        askLibrary(store, job);
    } catch (const Error& error) {
        endInError(job, error.what());
    } catch (const settings::Mistake&) {
        // Without its password the storage system is merely out of reach.
    }
    // An unchanged answer writes nothing and so does not mark the job as changed for
    // getJobChanges. When running at 40 percent becomes running at 55, previous gets running at
    // 40. The store shifts its own columns in saveProgress; this assignment serves the record
    // built from the row in memory.
    if (job.current != before) {
        job.previous = before;
        store.saveProgress(job);
    }
}

// Declared ahead because the two sides need each other: refreshAfter gives this function to the
// worker, and this function schedules its next round through refreshLater.
void refreshUnfinished();

void refreshAfter(std::chrono::milliseconds pause)
{
    // Made at the first call, so a process that never polls has no worker. It is never destroyed,
    // which keeps static destruction at exit from taking it away while a round is running.
    static auto& worker = *new background::Worker(refreshUnfinished, graceAtExit);
    gResumed = true;
    worker.schedule(pause);
}

void refreshLater()
{
    // currentOrDefault, because refreshUnfinished also comes here after a round that failed over
    // unreadable settings.
    refreshAfter(settings::currentOrDefault()->jobPoll);
}

void refreshUnfinished()
{
    try {
        // Opened anew in each round, which also removes the jobs whose time is over.
        JobStore store;
        std::vector<JobRow> jobs = store.unfinished();
        for (JobRow& job : jobs)
            if (!background::Worker::processIsExiting())
                refresh(store, job);
        // True for an empty list too, so the polling ends here when nothing is left. A job added
        // since the list was read is not lost, as addJob and addStartedJob schedule a round
        // themselves.
        if (std::ranges::all_of(jobs, &JobRow::isFinished))
            return;
    } catch (const std::exception&) {
        // The settings or the state directory may be mended by the next round.
    }
    refreshLater();
}

// The records that are handed out

JobStateInfo stateInfoOf(const JobProgressRow& progress)
{
    const auto info = [&](JobOperationalStatus running, JobOperationalStatus complete, uint16_t error = 0) {
        return JobStateInfo{static_cast<uint16_t>(progress.state), static_cast<uint16_t>(running),
                            static_cast<uint16_t>(complete), progress.percent, error};
    };
    switch (progress.state) {
    case JOB_STATE_RUNNING:
        return info(JOB_OPSTATUS_OK, JOB_OPSTATUS_UNKNOWN);
    case JOB_STATE_COMPLETED:
        return info(JOB_OPSTATUS_OK, JOB_OPSTATUS_COMPLETED);
    case JOB_STATE_TERMINATED:
        return info(JOB_OPSTATUS_STOPPED, JOB_OPSTATUS_UNKNOWN);
    // The one state with an error code. The operation counts as completed in the first status and
    // as an error in the second; the text of the error travels apart, in mErrorDescription.
    case JOB_STATE_EXCEPTION:
        return info(JOB_OPSTATUS_COMPLETED, JOB_OPSTATUS_ERROR, CMPI_RC_ERR_FAILED);
    default:
        return info(JOB_OPSTATUS_UNKNOWN, JOB_OPSTATUS_UNKNOWN);
    }
}

// The pointer is into the given row and lasts only as long as that text does. Null tells a missing
// text from an empty one.
const char* textOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

/// A job as callers see it, followed by what it points to.
class StoredJob : public Job {
public:
    StoredJob(JobRow row, bool withFiler)
        : mRow(std::move(row)), mOwnedFiler(withFiler ? filerWithId(mRow.system) : Owned<Filer>())
    {
        // Assigned in the body rather than in the initializer list, since a base is built before
        // the members and these pointers must lead into mRow, not into the argument that was moved
        // from.
        static_cast<Job&>(*this) = {.mInstanceID = mRow.instanceId.c_str(),
                                    .mDeleteOnCompletion = mRow.deleteOnCompletion,
                                    .mTimeBeforeRemoval = mRow.lifetime,
                                    .mDescription = textOrNull(mRow.description),
                                    .mCurrentJobStateInfo = stateInfoOf(mRow.current),
                                    .mPrevJobStateInfo = stateInfoOf(mRow.previous),
                                    .mErrorDescription = textOrNull(mRow.error),
                                    .mAffectedElementImpl = mRow.library.c_str(),
                                    .mAffectedElementImplParam = mRow.parameter.c_str(),
                                    .mAffectedKey = textOrNull(mRow.affectedKey),
                                    .mFiler = mOwnedFiler.get()};
    }

private:
    // Must stay declared before mOwnedFiler, whose initializer reads mRow.system. Being const, it
    // cannot change the strings to which the base points.
    const JobRow mRow;
    const Owned<Filer> mOwnedFiler;
};

void freeJob(Job* job)
{
    // Only for jobs made by this service. The cast is needed so that the row and the filer behind
    // the plain Job are destroyed as well.
    delete static_cast<StoredJob*>(job);
}

void freeJobList(VRKList list)
{
    VRKList_free(list, [](void* element) { freeJob(static_cast<Job*>(element)); });
}

VRKList listOf(std::vector<JobRow> rows, bool withFiler)
{
    std::unique_ptr<VRKListNode, void (*)(VRKList)> list(allocated(VRKList_new()), freeJobList);
    for (JobRow& row : rows) {
        // The job has its own owner until the append has succeeded, and only then passes to the
        // list. If anything throws on the way, the list's deleter frees the jobs appended so far.
        OwnedJob job(new StoredJob(std::move(row), withFiler), freeJob);
        if (!VRKList_append(list.get(), job.get()))
            throw std::bad_alloc();
        static_cast<void>(job.release());
    }
    return list.release();
}

// The entry points

std::vector<JobRow> readJobs(const JobFilter& filter)
{
    JobStore store;
    std::vector<JobRow> jobs = store.select(filter);
    for (JobRow& job : jobs) {
        refresh(store, job);
        if (!job.isFinished()) // It may be that of a process that has ended.
            refreshLater();
    }
    return jobs;
}

// A null id is replaced by a text, because select takes null as no condition and the first of all
// jobs would be returned. An id that matches nothing gives null without an error.
Job* getJob(const char* instanceId, int withFiler, QUARNStatus* status)
{
    return guarded(status, [&]() -> Job* {
        std::vector<JobRow> jobs = readJobs({.mInstanceID = instanceId ? instanceId : ""});
        return jobs.empty() ? nullptr : new StoredJob(std::move(jobs.front()), withFiler);
    });
}

VRKList getJobInstances(const char* instanceId, const Filer* filer, const char* ownerClass,
                        const char* ownerKey, const char* affectedClass, const char* affectedKey,
                        int withFiler, QUARNStatus* status)
{
    return guarded(status, [&] {
        // A null argument leaves its condition out, so six nulls select every job. Each unfinished
        // match may cost a request to its storage system, one after another, before the list is
        // returned.
        return listOf(readJobs({instanceId, filer, ownerClass, ownerKey, affectedClass, affectedKey}),
                      withFiler);
    });
}

char* addJob(const char* library, const Filer* filer, const char* parameter, int deleteOnCompletion,
             unsigned long lifetime, const char* description, const char* ownerClass, const char* ownerKey,
             const char* affectedClass, const char* affectedKey, QUARNStatus* status)
{
    return guarded(status, [&] {
        if (!library || !filer || !parameter)
            throw Error("A job needs a library, a storage system and a parameter");
        const std::string instanceId =
            JobStore().add(library, parameter, description, deleteOnCompletion, lifetime,
                           {nullptr, filer, ownerClass, ownerKey, affectedClass, affectedKey});
        // After the job is stored, so that the round finds it.
        refreshLater();
        return newText(instanceId);
    });
}

// Stores the job before starting the operation, so that one begun just before the process ends
// still has a row to be polled by. The text returned is null whenever the start fails or goes
// unanswered, and status then holds the reason.
char* addStartedJob(const char* library, const Filer* filer, const char* parameter, int deleteOnCompletion,
                    unsigned long lifetime, const char* description, const char* ownerClass,
                    const char* ownerKey, const char* affectedClass, const char* affectedKey,
                    void (*start)(void* context, QUARNStatus*), void* context, QUARNStatus* status)
{
    return guarded(status, [&]() -> char* {
        if (!library || !filer || !parameter || !start)
            throw Error("A job needs a library, a storage system, a parameter and a start");
        JobStore store;
        // Lives outside the callback so that it is held throughout the start. Taken before the row
        // becomes visible, it keeps pollers from asking about an operation that does not exist yet
        // and ending the job as an error.
        std::optional<JobClaim> claim;
        const std::string instanceId = store.add(
            library, parameter, description, deleteOnCompletion, lifetime,
            {nullptr, filer, ownerClass, ownerKey, affectedClass, affectedKey}, [&](int64_t number) {
                if (!claim.emplace(number))
                    throw Error("A new job is claimed already");
            });
        start(context, status);
        if (checkStatus(status) && isUnanswered(status)) {
            // The storage system may have begun it: its library tells, once it can be asked.
            claim.reset();
            refreshLater();
            return nullptr;
        }
        // The claim is still held here, so no poller can save a different end for the job at the
        // same time.
        if (checkStatus(status)) {
            // A client may have read its path among the jobs meanwhile, so it stays, ended.
            try {
                for (JobRow& job : store.select({.mInstanceID = instanceId.c_str()})) {
                    job.previous = job.current;
                    endInError(job, status->mErrString ? status->mErrString : "The operation did not start");
                    store.saveProgress(job);
                }
            } catch (const std::exception&) {
                // Its library ends it, since the storage system has no operation for it.
            }
            return nullptr;
        }
        // Given up before scheduling: a round that found the job claimed would pass over it.
        claim.reset();
        refreshLater();
        return newText(instanceId);
    });
}

void recordJobChanges(QUARNStatus* status)
{
    // Taking the changes and dropping them clears their marks, so the next getJobChanges gives
    // only what happens from now on.
    guarded(status, [] { JobStore().takeChanged(); });
}

VRKList getJobChanges(QUARNStatus* status)
{
    // Asks no library: it reports what the worker and the readers have saved, each change once.
    return guarded(status, [] { return listOf(JobStore().takeChanged(), /*withFiler=*/false); });
}

constexpr JobServiceImpl service{recordJobChanges, getJob,  addJob,      getJobInstances,
                                 getJobChanges,    freeJob, freeJobList, addStartedJob};

} // namespace

void quarn::kit::resumeJobs(const CMPIBroker* broker) noexcept
{
    try {
        // The exchange comes first, so only one caller goes on. exists() comes before JobStore(),
        // since opening the store would create one in a process that has no jobs.
        if (!gResumed.exchange(true) && JobStore::exists() && !JobStore().unfinished().empty())
            refreshAfter({});
    } catch (const state::Lost& lost) {
        // The store is whole again, so no later user would hear of it.
        if (broker)
            broker->eft->logMessage(broker, CMPI_SEV_ERROR, "QUARN_ConcreteJob", lost.what(), nullptr);
    } catch (...) {
        // Whoever needs the service will be told what is wrong.
    }
}

const JobServiceImpl* getJobServiceImpl(QUARNStatus* status)
{
    return guarded(status, [] {
        if (!JobStore().unfinished().empty())
            refreshLater();
        return &service;
    });
}

unsigned long getConcreteJobLifetime()
{
    return guarded(nullptr, [] {
        // Rounded up, so that 1500 milliseconds become 2 seconds and the answer is never shorter
        // than the setting.
        const auto lifetime =
            std::chrono::ceil<std::chrono::seconds>(settings::currentOrDefault()->jobLifetime);
        return static_cast<unsigned long>(lifetime.count());
    });
}

CMPIObjectPath* createJobObjectPath(const CMPIBroker* broker, const CMPIObjectPath* namespacePath,
                                    const char* instanceId, CMPIStatus* status)
{
    // Builds the path from the id alone; the store is not asked whether such a job exists.
    return guarded(broker, status, [&] {
        CMPIObjectPath* path = newPath(broker, namespaceOf(namespacePath), jobClass);
        addKey(path, "InstanceID", toValue(broker, instanceId));
        return path;
    });
}
