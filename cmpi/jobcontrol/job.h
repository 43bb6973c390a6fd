// A long operation on a storage system, and how the library that knows it reports its progress.
#pragma once

#include "wbemquarni/filer.h"

enum JobState {
    JOB_STATE_UNKNOWN = 0,
    JOB_STATE_RUNNING = 4,
    JOB_STATE_COMPLETED = 7,
    JOB_STATE_TERMINATED = 8,
    JOB_STATE_EXCEPTION = 10,
};

enum JobOperationalStatus {
    JOB_OPSTATUS_UNKNOWN = 0,
    JOB_OPSTATUS_OK = 2,
    JOB_OPSTATUS_ERROR = 6,
    JOB_OPSTATUS_STOPPED = 10,
    JOB_OPSTATUS_COMPLETED = 17,
};

struct JobStateInfo {
    uint16_t mJobStateID;
    uint16_t mOpStatusRunningID;
    uint16_t mOpStatusCompleteID; ///< 0 until the job has an outcome.
    uint32_t mPercentComplete;
    uint16_t mErrorCode;
};

struct Job {
    const char* mInstanceID;
    int mDeleteOnCompletion;
    unsigned long mTimeBeforeRemoval; ///< Seconds.
    const char* mDescription;
    JobStateInfo mCurrentJobStateInfo;
    JobStateInfo mPrevJobStateInfo;
    const char* mErrorDescription; ///< Null unless the job ended in error.

    const char* mAffectedElementImpl;
    const char* mAffectedElementImplParam;
    const char* mAffectedKey;
    const Filer* mFiler; ///< Only when asked for, and while the storage system is managed.
};

/// Hint 1 of the job library. A null member does not constrain.
struct JobFilter {
    const char* mInstanceID;
    const Filer* mFiler;
    const char* mOwnerClass;
    const char* mOwnerKey;
    const char* mAffectedClass;
    const char* mAffectedKey;
};

/// The job library's indication element.
struct JobInstanceRequested {
    const Job* mJob;
    int mSourceInstance; ///< Non-zero for the current state, 0 for the previous one.
};

/// An unknown state leaves the job as it is, until that has lasted longer than a finished job is kept.
struct ProviderUpdate {
    JobState mJobStateID;
    uint16_t mPercentComplete;
};

/// A failure ends the job in error, unless it is that of a request that got no answer.
using implGetJobUpdate = ProviderUpdate (*)(const Filer*, const char* parameter, unsigned previousPercent,
                                            int checkOnly, QUARNStatus*);

struct JobImpl {
    void* mHandle;
    implGetJobUpdate mGetJobUpdate;
};
