#include "support/watcher.h"

namespace quarn {
namespace {

constexpr const char* indicationClasses[IND_INST_TOTAL] = {"CIM_InstCreation", "CIM_InstDeletion",
                                                           "CIM_InstModification"};

/// Keeps the thread attached to the broker. Detaching also frees the context.
class Attachment {
public:
    explicit Attachment(const Call& call) : mCall(call)
    {
        check(call.broker->bft->attachThread(call.broker, call.context));
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment() { mCall.broker->bft->detachThread(mCall.broker, mCall.context); }

private:
    Call mCall;
};

/// Frees a prepared context that no thread attached, and so freed, since a server would keep it for good.
void release(const CMPIContext* unused)
{
    auto* context = const_cast<CMPIContext*>(unused);
    context->ft->release(context);
}

/// Runs a step of the background work, whose failure nobody waits for but the log.
template <class Work>
bool logging(const CMPIBroker* broker, const std::string& id, Work work) noexcept
{
    // The text is logged as it is: on a thread that is not attached, the broker must make no string of it.
    StorageStatus status;
    guarded(status.get(), work);
    if (status.failed())
        broker->eft->logMessage(broker, CMPI_SEV_ERROR, id.c_str(), status.text(), nullptr);
    return !status.failed();
}

} // namespace

IndicationType indicationTypeOf(const char* className)
{
    for (const IndicationType type : {IND_INST_CREATE, IND_INST_DELETE, IND_INST_MODIFY})
        if (equalsIgnoringCase(className, indicationClasses[type]))
            return type;
    return IND_ILLEGAL;
}

void Poll::send(IndicationType type, const CMPIInstance* source, const CMPIInstance* previous) const
{
    CMPIInstance* indication =
        newInstance(broker, newPath(broker, namespaceName.c_str(), indicationClasses[type]));
    const Text modelPath =
        checked([&](CMPIStatus* status) { return Text(getSourceInstanceModelPath(status, source)); });
    setProperty(indication, "IndicationTime", toValue(broker, DateTime::now()));
    setProperty(indication, "SourceInstance", toValue(broker, source));
    setProperty(indication, "SourceInstanceModelPath", toValue(broker, modelPath.get()));
    if (previous)
        setProperty(indication, "PreviousInstance", toValue(broker, previous));
    check(broker->bft->deliverIndication(broker, context, namespaceName.c_str(), indication));
}

Thread::Thread(const CMPIBroker* broker, std::function<void()> body) : mBroker(broker), mBody(std::move(body))
{
    if (!broker->xft->newThread || !broker->xft->joinThread) {
        mNative = std::thread(mBody);
        return;
    }
    const auto start = [](void* self) -> void* {
        static_cast<Thread*>(self)->mBody();
        return nullptr;
    };
    mHandle = broker->xft->newThread(start, this, /*detached=*/0);
    if (!mHandle)
        throw Error("The CIM server gave no thread");
}

Thread::~Thread()
{
    void* result = nullptr;
    if (mHandle)
        mBroker->xft->joinThread(mHandle, &result);
    else
        mNative.join();
}

void Watcher::checkNamespace(const std::string& namespaceName) const
{
    const std::lock_guard lock(mMutex);
    requireNamespace(namespaceName);
}

void Watcher::activate(const Call& call, const std::string& namespaceName, IndicationType type)
{
    const std::lock_guard lock(mMutex);
    requireNamespace(namespaceName);
    if (!mRunning) {
        mThread.reset(); // The last one is past its final use of the mutex.
        mNamespace = namespaceName;
        // One context for the polling thread, and one for its first poll.
        const Call prepared{call.broker, call.broker->bft->prepareAttachThread(call.broker, call.context)};
        const CMPIContext* first =
            prepared.context ? call.broker->bft->prepareAttachThread(call.broker, call.context) : nullptr;
        if (!first) {
            if (prepared.context)
                release(prepared.context);
            throw Error(mName + "Failed to prepare for thread attach");
        }
        try {
            mThread =
                std::make_unique<Thread>(call.broker, [this, prepared, first] { run(prepared, first); });
        } catch (const std::exception&) {
            release(prepared.context);
            release(first);
            throw Error(mName + "Failed to create Polling thread");
        }
        mRunning = true;
    }
    ++mActivations.at(static_cast<size_t>(type));
}

void Watcher::deactivate(IndicationType type)
{
    const std::lock_guard lock(mMutex);
    if (unsigned& count = mActivations.at(static_cast<size_t>(type)))
        --count;
    mDeactivated.notify_all();
}

void Watcher::setEnabled(bool enabled)
{
    const std::lock_guard lock(mMutex);
    mEnabled = enabled;
}

Activations Watcher::activations() const
{
    const std::lock_guard lock(mMutex);
    return mActivations;
}

void Watcher::stop()
{
    std::unique_ptr<Thread> ending; // Waited for after the lock is released.
    const std::lock_guard lock(mMutex);
    mActivations = {};
    mEnabled = false;
    ending = std::move(mThread);
    mDeactivated.notify_all();
}

bool Watcher::shouldPoll() const
{
    const std::lock_guard lock(mMutex);
    return hasSubscribers();
}

Poll Watcher::refreshed(Poll poll) const
{
    const std::lock_guard lock(mMutex);
    poll.activations = mEnabled ? mActivations : Activations{};
    return poll;
}

int Watcher::sleep(const CMPIBroker* broker, uint32_t milliseconds)
{
    if (broker->xft->threadSleep)
        return broker->xft->threadSleep(milliseconds);
    std::unique_lock lock(mMutex);
    return mDeactivated.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [&] { return !hasSubscribers(); });
}

void Watcher::requireNamespace(const std::string& namespaceName) const
{
    if (mRunning && !equalsIgnoringCase(namespaceName, mNamespace))
        throw Error(CMPI_RC_ERR_NOT_SUPPORTED,
                    mName + "Indications cannot be active in more than one namespace");
}

bool Watcher::hasSubscribers() const
{
    return mActivations != Activations{};
}

/// Deciding to end and saying so are one step, so that an activation either is seen or starts a new thread.
std::optional<Poll> Watcher::nextPoll(const Call& call)
{
    const std::lock_guard lock(mMutex);
    if (hasSubscribers())
        return Poll{call, mNamespace, mEnabled ? mActivations : Activations{}};
    mRunning = false;
    return std::nullopt;
}

void Watcher::run(Call call, const CMPIContext* next)
{
    // Some servers find the broker through the calling thread's attachment, even to start or join a thread.
    // This thread does nothing else while attached, since what it made would last as long as the polling.
    std::optional<Attachment> attachment;
    const bool endedInOrder = logging(call.broker, mName, [&] {
        attachment.emplace(call);
        begin(call.broker);
        while (const std::optional<Poll> poll = nextPoll({call.broker, next})) {
            // A poll that gets no thread keeps its context, and is tried again after the pause.
            logging(call.broker, mName,
                    [&] { const Thread worker(call.broker, [&] { next = pollAttached(*poll); }); });
            if (!next)
                throw Error(mName + "Failed to prepare for thread attach");
            pause(call.broker);
        }
    });
    if (!endedInOrder) {
        const std::lock_guard lock(mMutex);
        mRunning = false;
    }
    end();
    if (next)
        release(next);
    if (!attachment)
        release(call.context);
}

/// Returns the context for the next poll, which an attached thread prepares: what that makes dies with the
/// thread.
const CMPIContext* Watcher::pollAttached(const Poll& current)
{
    const CMPIContext* next = current.context; // Still unused if it cannot be attached.
    logging(current.broker, mName, [&] {
        const Attachment attachment(current);
        next = nullptr;
        setThreadBroker(current.broker);
        next = current.broker->bft->prepareAttachThread(current.broker, current.context);
        poll(current);
    });
    return next;
}

} // namespace quarn
