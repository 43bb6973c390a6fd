// QUARN_StorageSystem: the top of the model, one for each managed storage system.
#include "support/computer_system.h"
#include "support/methods.h"

using namespace quarn;

namespace {

Records<QUARNStorageSystem> findSystem(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName("Name");
    if (!equalsIgnoringCase(lookup.key("CreationClassName"), storageSystemClass))
        return {};
    return readComputerSystem(filer, lookup.broker(), lookup.wantsDetails());
}

void keys(PathBuilder& out, const QUARNStorageSystem&)
{
    out.key("CreationClassName", storageSystemClass);
    out.key("Name", out.scope().systemName());
}

void properties(InstanceBuilder& out, const QUARNStorageSystem& system)
{
    describeComputerSystem(out, system);
    out.set("NameFormat", "Other");
    out.set("Caption", storageSystemClass);
    out.set("Description",
            std::string(system.mSysInfo->mSysModel) + ", version " + system.mSysInfo->mSysRevision);
}

constexpr Library<QUARNStorageSystem> library{
    .className = storageSystemClass,
    .select = selectComputerSystem,
    .find = findSystem,
    .keys = keys,
    .properties = properties,
    // Elements are compared only within one storage system, which has just this one.
    .sameObject = [](const QUARNStorageSystem&, const QUARNStorageSystem&) { return true; },
    .sameState = sameOperationalStatus,
};

constexpr Method methodTable[] = {{"RequestStateChange"}, {"SetPowerState"}};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
QUARN_METHOD_EXPORT(library, methods)
