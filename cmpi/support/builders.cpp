#include "support/builders.h"

#include <algorithm>
#include <array>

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

const char* Scope::namespaceName() const
{
    if (!mNamespace)
        mNamespace = namespaceOf(mPath);
    return mNamespace;
}

Path Scope::classPath(const char* className) const
{
    if (mClassPath.path && mClassPath.className == className)
        return mClassPath.path;
    // A path that the server hands out lives to the end of the call.
    mClassPath.path = quarn::classPath(broker(), namespaceName(), className);
    mClassPath.className = className;
    return mClassPath.path;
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
        mPath = newPath(broker(), scope().namespaceName(), mClassName);
    return mPath;
}

InstanceBuilder::InstanceBuilder(const Scope& scope, Path path, PropertyList properties)
    : InstanceBuilder(scope, static_cast<CMPIInstance*>(nullptr), properties)
{
    mInstance = newInstance(broker(), path, mListed, keysOf(path));
}

InstanceBuilder::InstanceBuilder(const Scope& scope, PathBuilder& path, PropertyList properties)
    : InstanceBuilder(scope, static_cast<CMPIInstance*>(nullptr), properties)
{
    const auto names = path.keyNames();
    if (!properties || !names ||
        std::ranges::any_of(*names, [&](const char* name) { return mListed.has(name); })) {
        // Only a list needs the class's path, and one that came whole may be of another class.
        mInstance = properties && names ? newInstance(broker(), path.path(), mListed, keysOf(path.path()),
                                                      {.classOnly = scope.classPath(path.className())})
                                        : newInstance(broker(), path.path(), mListed, keysOf(path.path()));
        return;
    }
    // No key is a property here, and reading them back would cost calls for each. Without a value, none is
    // set, and the instance takes the whole path.
    std::array<Key, maxKeyNames> keys{};
    for (size_t i = 0; i < names->size(); ++i)
        keys[i].name = (*names)[i];
    mInstance = newInstance(broker(), path.path(), mListed, std::span(keys.data(), names->size()),
                            {.classOnly = scope.classPath(path.className())});
}

void InstanceBuilder::setEmpties(Empties empties)
{
    if (!empties.table())
        return;
    // A list mostly names none of them, and then the call would do nothing.
    if (!mListed.mayHaveAny(empties.openings()))
        return;
    if (mProperties) {
        bool listsOne = false;
        for (const EmptyCMPIProperty* row = empties.table(); row->mName && !listsOne; ++row)
            listsOne = wants(row->mName);
        if (!listsOne)
            return;
    }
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
