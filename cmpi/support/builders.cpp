#include "support/builders.h"

namespace quarn {

const Filer& Scope::filer() const
{
    if (!mFiler)
        throw Error("No storage system was given");
    return *mFiler;
}

const std::string& Scope::systemName() const
{
    if (mSystemName.empty())
        mSystemName = systemNameOf(broker(), filer());
    return mSystemName;
}

void PathBuilder::scopedKeys(const char* name, const char* value)
{
    key(name, value);
    key("CreationClassName", mClassName);
    key("SystemCreationClassName", storageSystemClass);
    key("SystemName", scope().systemName());
}

void PathBuilder::instanceId(const std::string& name)
{
    key("InstanceID", instanceIdOf(filer(), name));
}

CMPIObjectPath* PathBuilder::path()
{
    if (!mPath)
        mPath = checked([&](CMPIStatus* status) {
            return createCMPIObjectPath(broker(), status, scope().path(), mClassName);
        });
    return mPath;
}

InstanceBuilder::InstanceBuilder(const Scope& scope, Path path, PropertyList properties)
    : InstanceBuilder(scope, static_cast<CMPIInstance*>(nullptr), properties)
{
    mInstance = newInstance(broker(), path, properties, keysOf(path));
}

void InstanceBuilder::setEmpties(Empties empties)
{
    if (empties.table())
        checked([&](CMPIStatus* status) {
            addEmptyPropertyArray(broker(), status, mInstance, empties.table(), mProperties);
        });
}

void InstanceBuilder::setCaptionAndDescription(const char* text)
{
    set("Caption", text);
    set("Description", text);
}

void InstanceBuilder::setNotSwitchable()
{
    set("EnabledDefault", EnabledState::Enabled);
    set("EnabledState", EnabledState::NotApplicable);
    set("RequestedState", RequestedState::NotApplicable);
}

} // namespace quarn
