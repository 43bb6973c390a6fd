// The operating system's services, as the broker offers them.
#include "broker/function_tables.h"
#include "broker/scope.h"
#include "broker/server.h"
#include "broker/violation.h"

#include <cstring>
#include <unordered_map>

namespace quarn::broker {
namespace {

// A thread's handle is its pthread_t, as on real servers: where joinThread is missing, providers rely on it.

void* newThread(void* (*function)(void*), void* argument, int detached)
{
    // The slot has no status parameter, so answer gets a null one. A thread that could not be
    // started shows as a null handle.
    return answer(__func__, nullptr, [&] {
        if (dialect().threadsNeedAttachment)
            Scope::required();
        mayFail();
        const auto thread = server().threads->start(function, argument, detached != 0);
        return thread ? reinterpret_cast<void*>(*thread) : nullptr;
    });
}

int joinThread(void* thread, void** result)
{
    const auto id = reinterpret_cast<pthread_t>(thread);
    // A provider's library may join its threads when no server is running, so this asks for the
    // server without demanding one, and then falls back on plain pthread_join.
    Server* running = runningServer();
    // Joined all the same, so that a test that sees the fault does not leave the thread behind.
    if (running && running->options.dialect.threadsNeedAttachment && !Scope::current())
        noteViolation("joinThread: the thread is not attached");
    return running ? running->threads->join(id, result) : pthread_join(id, result);
}

int exitThread(void* result)
{
    // pthread_exit does not return, so no value follows it.
    pthread_exit(result);
}

int cancelThread(void* thread)
{
    return pthread_cancel(reinterpret_cast<pthread_t>(thread));
}

/// More than this left of a sleep that a cleanup waits for holds up the server's shutdown.
constexpr std::chrono::milliseconds longestUncutSleep{1000};

int threadSleep(CMPIUint32 milliseconds)
{
    Server& running = server();
    // What counts is the part of the sleep that was left over, not its length: with sleepsUncut, a
    // sleep of 5000 ms with 3000 ms left is noted, and one with 800 ms left is not. The provider
    // gets 0 either way.
    const auto left = running.threads->sleep(std::chrono::milliseconds(milliseconds));
    if (running.options.dialect.sleepsUncut && left > longestUncutSleep)
        noteViolation("threadSleep: a cleanup would wait for the end of a sleep of " +
                      std::to_string(milliseconds) + " ms, which this server does not cut short");
    return 0;
}

int threadOnce(int* once, void (*function)())
{
    // One mutex serves all the once flags, so a second caller waits until the function has
    // finished instead of going on with half the work done. It is recursive because the function
    // may itself call threadOnce.
    static std::recursive_mutex mutex;
    const std::lock_guard lock(mutex);
    // The flag is set before the function runs, so a nested call with the same flag returns at
    // once and does not recurse.
    if (std::exchange(*once, 1) == 0)
        function();
    return 0;
}

/// Every mutex handed out. They outlast the broker, because a library that stays loaded keeps its own.
struct Mutexes {
    std::mutex guard;
    std::unordered_map<void*, std::unique_ptr<pthread_mutex_t>> byHandle;
};

Mutexes& mutexes()
{
    // The object is never deleted, so no destructor frees the mutexes at exit while a library may
    // still use them.
    static auto& all = *new Mutexes;
    return all;
}

void* newMutex(int)
{
    if (server().options.withoutMutexes)
        return nullptr;
    // An error-checking mutex reports a second lock by its owner, or an unlock by another thread,
    // as an error code that useMutex can note. A default mutex could simply hang.
    auto mutex = std::make_unique<pthread_mutex_t>(pthread_mutex_t PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP);
    // The address is taken before the pointer is moved into the map. It stays valid as the map
    // grows, because the map owns the mutex through a pointer.
    void* handle = mutex.get();
    const std::lock_guard lock(mutexes().guard);
    mutexes().byHandle[handle] = std::move(mutex);
    return handle;
}

/// Applies a pthread function to a mutex, and notes any misuse.
bool useMutex(const char* slot, void* handle, int (*operation)(pthread_mutex_t*))
{
    std::unique_lock lock(mutexes().guard);
    const bool known = mutexes().byHandle.contains(handle);
    // The guard must be free before the operation runs. pthread_mutex_lock may block, and the
    // thread that holds the mutex needs the guard to unlock it.
    lock.unlock();
    // An unknown handle is never dereferenced: it gets EINVAL, which serves only to make the call
    // fail.
    const int error = known ? operation(static_cast<pthread_mutex_t*>(handle)) : EINVAL;
    if (error != 0)
        noteViolation(std::string(slot) + ": " +
                      (known ? std::generic_category().message(error) : "no such mutex"));
    return error == 0;
}

void destroyMutex(void* mutex)
{
    // A mutex that pthread refuses to destroy, such as one still locked, stays in the map, usable
    // and counted by liveMutexCount.
    if (!useMutex(__func__, mutex, pthread_mutex_destroy))
        return;
    const std::lock_guard lock(mutexes().guard);
    mutexes().byHandle.erase(mutex);
}

void lockMutex(void* mutex)
{
    useMutex(__func__, mutex, pthread_mutex_lock);
}

void unlockMutex(void* mutex)
{
    useMutex(__func__, mutex, pthread_mutex_unlock);
}

void* newCondition(int)
{
    return new pthread_cond_t PTHREAD_COND_INITIALIZER;
}

void destroyCondition(void* handle)
{
    auto* condition = static_cast<pthread_cond_t*>(handle);
    pthread_cond_destroy(condition);
    delete condition;
}

// The caller must hold the mutex. An error comes back as the return value and is not noted as a
// violation.
int condWait(void* condition, void* mutex)
{
    return pthread_cond_wait(static_cast<pthread_cond_t*>(condition), static_cast<pthread_mutex_t*>(mutex));
}

// The deadline is an absolute time on the real-time clock, the default for a condition made by
// newCondition, and not a length of time.
int timedCondWait(void* condition, void* mutex, timespec* deadline)
{
    return pthread_cond_timedwait(static_cast<pthread_cond_t*>(condition),
                                  static_cast<pthread_mutex_t*>(mutex), deadline);
}

int signalCondition(void* condition)
{
    return pthread_cond_signal(static_cast<pthread_cond_t*>(condition));
}

char* resolveFileName(const char* name)
{
    // A name of "Disk" gives "libDisk.so". The text comes from strdup, so the caller owns it and
    // releases it with free.
    return strdup(("lib" + std::string(name) + ".so").c_str());
}

} // namespace

// Counts the mutexes handed out and not yet destroyed, by whichever library.
size_t liveMutexCount()
{
    const std::lock_guard lock(mutexes().guard);
    return mutexes().byHandle.size();
}

CMPIBrokerExtFT systemTable(const Dialect& dialect)
{
    // The functions for thread keys are pthread's own. Only setThreadSpecific needs a wrapper,
    // because pthread_setspecific takes a pointer to const and so has another function type than
    // the slot.
    CMPIBrokerExtFT table{
        .ftVersion = dialect.tableVersion,
        .resolveFileName = resolveFileName,
        .newThread = newThread,
        .threadOnce = threadOnce,
        .createThreadKey = pthread_key_create,
        .destroyThreadKey = pthread_key_delete,
        .getThreadSpecific = pthread_getspecific,
        .setThreadSpecific = [](CMPIThreadKey key, void* value) { return pthread_setspecific(key, value); },
        .newMutex = newMutex,
        .destroyMutex = destroyMutex,
        .lockMutex = lockMutex,
        .unlockMutex = unlockMutex,
        .newCondition = newCondition,
        .destroyCondition = destroyCondition,
        .condWait = condWait,
        .timedCondWait = timedCondWait};
    // Without thread control these five slots stay null, and a provider has to do without them.
    if (dialect.hasThreadControl) {
        table.joinThread = joinThread;
        table.exitThread = exitThread;
        table.cancelThread = cancelThread;
        table.threadSleep = threadSleep;
        table.signalCondition = signalCondition;
    }
    return table;
}

} // namespace quarn::broker
