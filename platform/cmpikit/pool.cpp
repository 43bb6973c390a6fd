/*
 * Finds the redundancies that a requested setting asks for, the type of an aggregate behind a
 * pool, and the space a volume takes up. With a goal, getSettingsGoalParamOrDefault reads the
 * setting that settingNamedBy fetches through the broker; without one it reads the defaults of an
 * instance found by capabilitiesOf. Both ways end in redundancyIn, which throws when the property
 * holds no number.
 */
#include "cmpikit/pool.h"

#include "support/bindings.h"
#include "support/block.h"
#include "support/systems.h"

#include <fmt/format.h>

using namespace quarn;

namespace {

uint16_t redundancyIn(const CMPIInstance* instance, const char* name)
{
    // The test is for an absent number, so a redundancy of 0 passes.
    const auto value = propertyOf(instance, name).number();
    if (!value)
        throw Error(fmt::format("{} has no {}", classOf(pathOf(instance)), name));
    return static_cast<uint16_t>(*value);
}

const CMPIInstance* capabilitiesOf(const Call& call, Path path, const Filer* filer, const char* library)
{
    // The first element that holds an instance wins; elements that hold none are skipped.
    for (const Datum& element :
         elementsOf(InstanceLibrary(library).enumerate(call, path, filer, Form::Instances)))
        if (const CMPIInstance* capabilities = element.instance())
            return capabilities;
    throw Error(fmt::format("{} has no default setting for {}", library, filer->mHost));
}

bool isOnSystem(const char* instanceId, const Filer* filer)
{
    // An identifier that cannot be split counts as not being on this system. A malformed goal is
    // thus refused as an invalid parameter instead of passing on the splitting error.
    try {
        return instanceId && representsSameFiler(filer, splitInstanceId(instanceId).host.c_str());
    } catch (const Error&) {
        return false;
    }
}

/// Null unless `goal` names a setting of this class and storage system.
const CMPIInstance* settingNamedBy(const Call& call, Path path, const Filer* filer, Path goal,
                                   const char* settingClass)
{
    // The class must be the setting class itself, though letter case does not matter; a subclass
    // is not accepted. This comes first, so InstanceID is read only from a path of the right
    // class.
    if (!goal || !equalsIgnoringCase(classOf(goal), settingClass))
        return nullptr;
    const char* instanceId = keyOf(goal, "InstanceID").text();
    if (!isOnSystem(instanceId, filer))
        return nullptr;

    // A client may leave the namespace out of a reference.
    CMPIObjectPath* whole = newPath(call.broker, namespaceOf(path), settingClass);
    addKey(whole, "InstanceID", toValue(call.broker, instanceId));
    // These are the two properties that redundancyIn reads from the setting. One that is read
    // later must be added here too, before the closing null.
    const char* wanted[] = {"DataRedundancyGoal", "PackageRedundancyGoal", nullptr};
    CMPIStatus status = statusOk;
    const CMPIInstance* setting =
        call.broker->bft->getInstance(call.broker, call.context, whole, wanted, &status);
    // This must come before check, which would throw. A setting that no longer exists then gives
    // null like any other unusable goal, while other failures still reach the caller.
    if (status.rc == CMPI_RC_ERR_NOT_FOUND)
        return nullptr;
    check(status);
    return setting;
}

} // namespace

AggregateTypeEnum getPoolType(const CMPIBroker* broker, const CMPIObjectPath* pool, const Filer* filer,
                              CMPIStatus* status)
{
    return guarded(broker, status, [&] {
        // The name part of the pool's InstanceID is the aggregate's uuid.
        const std::string uuid = splitInstanceId(keyText(pool, "InstanceID")).name;
        const auto aggregates = readAggregates(*filer, {.uuid = uuid.c_str(), .details = true});
        // An aggregate that is not found gives the unknown type, not an error.
        return aggregates.empty() ? AGGREGATE_TYPE_UNKNOWN : aggregates.front().mType;
    });
}

// A volume has its whole size set aside, however little of it is written.
uint64_t getVolumeTotalSpaceConsumed(const CMPIBroker*, const Filer*, const VolumeInfo* volume, QUARNStatus*)
{
    return volume->sizetotal;
}

void getSettingsGoalParamOrDefault(const char* className, const CMPIBroker* broker,
                                   const CMPIContext* context, const CMPIObjectPath* path, const Filer* filer,
                                   const CMPIArgs* in, const char* settingClass,
                                   const char* capabilitiesLibrary, uint16_t* dataRedundancy,
                                   uint16_t* packageRedundancy, CMPIStatus* status)
{
    // The first output may already be written when reading the second property throws, so callers
    // must go by the status before using either.
    guarded(broker, status, [&] {
        const Call call{broker, context};
        const Datum goal = argumentOf(in, "Goal");
        // Only an absent goal selects the defaults. A goal that is given but unusable is refused
        // below, never replaced by them.
        if (goal.isNull()) {
            const CMPIInstance* capabilities = capabilitiesOf(call, path, filer, capabilitiesLibrary);
            *dataRedundancy = redundancyIn(capabilities, "DataRedundancyDefault");
            *packageRedundancy = redundancyIn(capabilities, "PackageRedundancyDefault");
            return;
        }
        const CMPIInstance* setting = settingNamedBy(call, path, filer, goal.reference(), settingClass);
        if (!setting)
            throw Error(CMPI_RC_ERR_INVALID_PARAMETER, fmt::format("{} Parameter Goal must name a {} of {}",
                                                                   className, settingClass, filer->mHost));
        *dataRedundancy = redundancyIn(setting, "DataRedundancyGoal");
        *packageRedundancy = redundancyIn(setting, "PackageRedundancyGoal");
    });
}
