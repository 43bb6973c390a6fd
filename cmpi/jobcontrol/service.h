// The job service of libcmpikit. Its jobs outlast the process, and all processes see the same ones.
#pragma once

#include "cmpikit/kit.h"
#include "jobcontrol/job.h"

/// Reading a job that is unfinished brings it up to date. So does the service's own thread.
struct JobServiceImpl {
    /// From now on, mGetJobChanges reports only what happens after this call.
    void (*mRecordJobChanges)(QUARNStatus*);
    /// Null with a good status when there is no such job.
    Job* (*mGetJob)(const char* instanceId, int withFiler, QUARNStatus*);
    /// `library` reports the progress through its getJobUpdate, which is given `parameter`. The finished job
    /// is kept for `lifetime` seconds, or not at all with `deleteOnCompletion`. Gives the new InstanceID.
    char* (*mAddJob)(const char* library, const Filer*, const char* parameter, int deleteOnCompletion,
                     unsigned long lifetime, const char* description, const char* ownerClass,
                     const char* ownerKey, const char* affectedClass, const char* affectedKey, QUARNStatus*);
    /// A list of Job, oldest first. A null argument does not constrain.
    VRKList (*mGetJobInstances)(const char* instanceId, const Filer*, const char* ownerClass,
                                const char* ownerKey, const char* affectedClass, const char* affectedKey,
                                int withFiler, QUARNStatus*);
    /// A list of the jobs that were added or have changed since the last call.
    VRKList (*mGetJobChanges)(QUARNStatus*);
    void (*mFreeJob)(Job*);
    void (*mFreeJobList)(VRKList);
    /// As mAddJob, for an operation that `start`(context, status) asks the storage system for. The job exists
    /// first, so that a process that dies at any point leaves a job for another to carry on, but no one else
    /// takes it up while `start` runs. When `start` fails, the job ends in error with its reason, which is
    /// the answer.
    char* (*mAddStartedJob)(const char* library, const Filer*, const char* parameter, int deleteOnCompletion,
                            unsigned long lifetime, const char* description, const char* ownerClass,
                            const char* ownerKey, const char* affectedClass, const char* affectedKey,
                            void (*start)(void* context, QUARNStatus*), void* context, QUARNStatus*);
};

/// Never released. Fails when the jobs cannot be kept.
QUARN_API const JobServiceImpl* getJobServiceImpl(QUARNStatus* status);

/// The seconds for which a finished job should be kept.
QUARN_API unsigned long getConcreteJobLifetime();

QUARN_API CMPIObjectPath* createJobObjectPath(const CMPIBroker* broker, const CMPIObjectPath* namespacePath,
                                              const char* instanceId, CMPIStatus* status);

QUARN_API JobImpl VRKLoadJobImpl(const char* library, QUARNStatus* status);
QUARN_API void VRKUnloadJobImpl(JobImpl binding, QUARNStatus* status);
