#include "cmpikit/indications.h"

#include "support/bindings.h"
#include "support/systems.h"
#include "support/watcher.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <sstream>

using namespace quarn;

namespace {

/// The broker's sleep cannot be interrupted, so a pause is made of steps that a cleanup can wait for.
constexpr uint32_t sleepStepMs = 250;

using Elements = std::unique_ptr<VRKListNode, void (*)(VRKList)>;

/// What one storage system held when it last answered.
struct Snapshot {
    Owned<Filer> filer;
    Elements elements{nullptr, nullptr};
    /// False while nothing is known to compare with: it was there when the polling began, but has not
    /// answered.
    bool comparable = false;
};

class Machine : public Watcher {
public:
    explicit Machine(const INDMACHINE& record)
        : Watcher(fmt::format("{}: ", record.mIndAgent)), mLibrary(record.mIndAgent),
          mDelayMs(record.mDelay * 1000)
    {
    }
    ~Machine() override { stop(); }

private:
    void poll(const Poll& poll) override
    {
        std::map<std::string, Owned<Filer>> managed;
        for (Owned<Filer>& filer : managedSystems(poll, nullptr).split())
            managed.emplace(lowerCase(filer->mFilerID), std::move(filer));

        for (auto& [id, filer] : managed) {
            // The objects of a storage system that joins later are all new.
            Snapshot& snapshot = mSnapshots.try_emplace(id, Snapshot{.comparable = mHasPolled}).first->second;
            snapshot.filer = Owned(allocated(copyFiler(filer.get())));
            refresh(poll, snapshot);
        }
        std::erase_if(mSnapshots, [&](const auto& entry) {
            const bool hasLeft = !managed.contains(entry.first);
            if (hasLeft)
                report(poll, *entry.second.filer, entry.second.elements.get(), nullptr);
            return hasLeft;
        });
        mHasPolled = true;
    }

    void pause(const CMPIBroker* broker) override
    {
        for (uint32_t slept = 0; slept < mDelayMs && shouldPoll(); slept += sleepStepMs)
            sleep(broker, sleepStepMs);
    }

    void end() override
    {
        mSnapshots.clear();
        mHasPolled = false;
    }

    void refresh(const Poll& poll, Snapshot& snapshot)
    {
        CMPIStatus status = statusOk;
        Elements elements(
            mLibrary->implEnumElements(poll.broker, poll.context, snapshot.filer.get(), 0, &status),
            mLibrary->implFreeElements);
        if (status.rc != CMPI_RC_OK)
            return logFailedSystem(poll.broker, nullptr, *snapshot.filer, status);
        if (!elements)
            return;
        std::swap(snapshot.elements, elements);
        if (std::exchange(snapshot.comparable, true))
            report(poll, *snapshot.filer, elements.get(), snapshot.elements.get());
    }

    void report(const Poll& poll, const Filer& filer, VRKList before, VRKList after) const
    {
        std::vector<const void*> unmatched = elementsOf<void>(before);
        size_t cursor = 0;
        for (const void* element : elementsOf<void>(after)) {
            const void* previous = takeMatch(unmatched, cursor, element);
            if (!previous)
                send(poll, filer, IND_INST_CREATE, element);
            else if (!mLibrary->implCompareElements(previous, element, /*keysOnly=*/0))
                send(poll, filer, IND_INST_MODIFY, element, previous);
        }
        for (const void* element : unmatched)
            if (element)
                send(poll, filer, IND_INST_DELETE, element);
    }

    /// The elements are opaque, so they cannot be hashed. But a storage system lists them in the same order
    /// each time, so a search that starts after the last match mostly ends at once.
    const void* takeMatch(std::vector<const void*>& candidates, size_t& cursor, const void* element) const
    {
        for (size_t step = 0; step < candidates.size(); ++step) {
            const size_t at = (cursor + step) % candidates.size();
            if (candidates[at] && mLibrary->implCompareElements(candidates[at], element, /*keysOnly=*/1)) {
                cursor = at + 1;
                return std::exchange(candidates[at], nullptr);
            }
        }
        return nullptr;
    }

    /// One that cannot be built or delivered is logged, and does not hold up the others.
    void send(const Poll& poll, const Filer& filer, IndicationType type, const void* element,
              const void* previous = nullptr) const
    {
        if (!poll.reports(type))
            return;
        const CMPIStatus failure = statusOf(poll.broker, [&] {
            Path namespacePath = newPath(poll.broker, poll.namespaceName.c_str(), "CIM_ManagedElement");
            const auto instanceOf = [&](const void* record) {
                return allocated(checked([&](CMPIStatus* status) {
                    return mLibrary->implNewInstance(poll.broker, poll.context, namespacePath, &filer, record,
                                                     status);
                }));
            };
            poll.send(type, instanceOf(element), previous ? instanceOf(previous) : nullptr);
        });
        if (failure.rc != CMPI_RC_OK)
            logFailure(poll.broker, nullptr, "Unable to deliver an indication, reason: ", failure);
    }

    const IndicationLibrary mLibrary;
    const uint32_t mDelayMs;
    std::map<std::string, Snapshot> mSnapshots; ///< By the storage system's identifier.
    bool mHasPolled = false;
};

struct Machines {
    std::mutex mutex; ///< Also guards the records' fields.
    std::map<const INDMACHINE*, std::shared_ptr<Machine>> running;
};
Machines& gMachines = *new Machines;

std::shared_ptr<Machine> machineOf(const INDMACHINE* record)
{
    const std::lock_guard lock(gMachines.mutex);
    const auto found = gMachines.running.find(record);
    if (found == gMachines.running.end())
        throw Error(fmt::format("The indication machine of {} is not running", record->mIndAgent));
    return found->second;
}

void noteActivations(INDMACHINE* record, const Activations& counts)
{
    const std::lock_guard lock(gMachines.mutex);
    record->mCreate = static_cast<REFCOUNT>(counts[IND_INST_CREATE]);
    record->mDelete = static_cast<REFCOUNT>(counts[IND_INST_DELETE]);
    record->mModify = static_cast<REFCOUNT>(counts[IND_INST_MODIFY]);
}

/// The class after FROM in the filter's query.
std::string classInQuery(const CMPISelectExp* filter)
{
    const char* query = filter ? textOf(filter->ft->getString(filter, nullptr)) : nullptr;
    std::istringstream words(query ? query : "");
    std::string word;
    while (words >> word && !equalsIgnoringCase(word, "FROM")) {
    }
    return words >> word ? word : "";
}

/// The kinds that a subscription asks for and the provider offers. Fails when there are none.
std::vector<IndicationType> typesOf(const CMPISelectExp* filter, const char* eventType,
                                    const INDMACHINE& record)
{
    // A server may name the watched class as the event type, and leave the kind to the query.
    const std::string named = indicationTypeOf(eventType) != IND_ILLEGAL ? eventType : classInQuery(filter);
    const bool asksForAll =
        equalsIgnoringCase(named, "CIM_InstIndication") || equalsIgnoringCase(named, "CIM_Indication");

    std::vector<IndicationType> types;
    for (const IndicationType type : {IND_INST_CREATE, IND_INST_DELETE, IND_INST_MODIFY})
        if ((record.mAllowedIndications & (1 << type)) &&
            (asksForAll || type == indicationTypeOf(named.c_str())))
            types.push_back(type);
    if (types.empty())
        throw Error(CMPI_RC_ERR_NOT_SUPPORTED, eventType ? eventType : named);
    return types;
}

/// Ends one activation that a filter made, if the machine still runs.
void endActivation(void* owner, int type)
{
    auto* record = static_cast<INDMACHINE*>(owner);
    std::shared_ptr<Machine> machine;
    {
        const std::lock_guard lock(gMachines.mutex);
        if (const auto found = gMachines.running.find(record); found != gMachines.running.end())
            machine = found->second;
    }
    if (!machine)
        return;
    machine->deactivate(static_cast<IndicationType>(type));
    noteActivations(record, machine->activations());
}

CMPIStatus setEnabled(const CMPIBroker* broker, INDMACHINE* record, bool enabled)
{
    return statusOf(broker, [&] {
        machineOf(record)->setEnabled(enabled);
        const std::lock_guard lock(gMachines.mutex);
        record->mEnabled = enabled;
    });
}

} // namespace

CMPIStatus startIndMachine(const CMPIBroker* broker, INDMACHINE* record)
{
    return statusOf(broker, [&] {
        auto machine = std::make_shared<Machine>(*record);
        const std::lock_guard lock(gMachines.mutex);
        gMachines.running.try_emplace(record, std::move(machine));
        record->mCMPIBroker = broker;
    });
}

CMPIStatus stopIndMachine(const CMPIBroker* broker, INDMACHINE* record)
{
    return statusOf(broker, [&] {
        std::unique_lock lock(gMachines.mutex);
        const auto entry = gMachines.running.extract(record);
        record->mEnabled = false;
        lock.unlock();
        forgetFilterParts(record);
        if (entry)
            entry.mapped()->stop();
        noteActivations(record, {});
    });
}

void vrkauthorize(const CMPIBroker* broker, const CMPIContext*, const CMPISelectExp* filter,
                  const char* eventType, const CMPIObjectPath* classPath, INDMACHINE* record,
                  CMPIStatus* status)
{
    guarded(broker, status, [&] {
        machineOf(record)->checkNamespace(namespaceOf(classPath));
        typesOf(filter, eventType, *record);
    });
}

// The servers mark every subscription as the first and the last, so the machine does its own counting. A
// server may tell only one of the providers that share a filter of its end, so each activation is noted with
// the filter, and any provider's deactivation ends them all.

void vrkactivate(const CMPIBroker* broker, const CMPIContext* context, const CMPISelectExp* filter,
                 const char* eventType, const CMPIObjectPath* classPath, CMPIBoolean, INDMACHINE* record,
                 CMPIStatus* status)
{
    guarded(broker, status, [&] {
        const auto machine = machineOf(record);
        for (const IndicationType type : typesOf(filter, eventType, *record)) {
            machine->activate({broker, context}, namespaceOf(classPath), type);
            if (!noteFilterPart(filter, record, type, endActivation)) {
                machine->deactivate(type);
                throw std::bad_alloc();
            }
        }
        noteActivations(record, machine->activations());
    });
}

void vrkdeactivate(const CMPIBroker* broker, const CMPIContext*, const CMPISelectExp* filter,
                   const char* eventType, const CMPIObjectPath* classPath, CMPIBoolean, INDMACHINE* record,
                   CMPIStatus* status)
{
    guarded(broker, status, [&] {
        machineOf(record)->checkNamespace(namespaceOf(classPath));
        typesOf(filter, eventType, *record);
        endFilter(filter);
    });
}

CMPIStatus vrkenable(const CMPIBroker* broker, INDMACHINE* record)
{
    return setEnabled(broker, record, true);
}

CMPIStatus vrkdisable(const CMPIBroker* broker, INDMACHINE* record)
{
    return setEnabled(broker, record, false);
}
