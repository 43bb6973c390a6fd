// Building one object's path and instance.
#pragma once

#include "support/cim_values.h"
#include "support/systems.h"

#include <array>
#include <optional>
#include <span>

namespace quarn {

/// A class's static table of properties without a value, or none.
class Empties {
public:
    constexpr Empties() = default;
    template <size_t size>
    consteval Empties(const EmptyCMPIProperty (&table)[size]) : mTable(table)
    {
        if (table[size - 1].mName)
            throw "The table must end with a row of zeros";
        for (size_t i = 0; i + 1 < size; ++i)
            mOpenings |= ListedNames::openingOf(table[i].mName);
    }

    const EmptyCMPIProperty* table() const { return mTable; }
    /// Of its names, as a property list has them.
    uint64_t openings() const { return mOpenings; }

private:
    const EmptyCMPIProperty* mTable = nullptr;
    uint64_t mOpenings = 0;
};

/// What the objects of one call have in common.
class Scope {
public:
    Scope(const Call& call, Path path, const Filer* filer) : mCall(call), mPath(path), mFiler(filer) {}

    const Call& call() const { return mCall; }
    const CMPIBroker* broker() const { return mCall.broker; }
    /// The path that the call came with. New paths are made in its namespace.
    Path path() const { return mPath; }
    /// Fails when the call has no storage system.
    const Filer& filer() const;
    const std::string& systemName() const;
    /// Of path(), asked once: every object of the call is made in it.
    const char* namespaceName() const;
    /// A path of the class alone in that namespace, for the instances of a call.
    Path classPath(const char* className) const;

protected:
    Call mCall;
    Path mPath;
    const Filer* mFiler;
    mutable std::string mSystemName;
    mutable const char* mNamespace = nullptr;
    mutable struct {
        std::string className;
        Path path = nullptr;
    } mClassPath; ///< The last one asked for.
};

/// Gives a builder the facts of its scope.
class InScope {
public:
    explicit InScope(const Scope& scope) : mScope(scope) {}

    const Scope& scope() const { return mScope; }
    const CMPIBroker* broker() const { return mScope.broker(); }
    const Filer& filer() const { return mScope.filer(); }

private:
    const Scope& mScope;
};

/// More than any class of ours has.
constexpr size_t maxKeyNames = 8;

class PathBuilder : public InScope {
public:
    PathBuilder(const Scope& scope, const char* className) : InScope(scope), mClassName(className) {}

    /// For a library that serves more than one class. Call it before the first key.
    void setClass(const char* className) { mClassName = className; }
    /// For a path that libcmpikit makes whole.
    void use(CMPIObjectPath* path)
    {
        mPath = path;
        mKeyCount = unknownKeys;
    }

    /// `name` is a literal: the builder keeps it.
    template <class T>
    void key(const char* name, const T& value)
    {
        addKey(path(), name, toValue(broker(), value));
        if (mKeyCount < mKeyNames.size())
            mKeyNames[mKeyCount++] = name;
        else
            mKeyCount = unknownKeys;
    }

    /// The four keys of a device, service or endpoint: its own, and those of its class and storage system.
    void scopedKeys(const char* name, const char* value);
    void scopedKeys(const char* name, const std::string& value) { scopedKeys(name, value.c_str()); }
    /// The InstanceID key: the storage system and a name that is unique on it.
    void instanceId(const std::string& name);

    CMPIObjectPath* path();
    const char* className() const { return mClassName; }
    /// The names of the keys that it set, unless the path came whole or had more keys than it keeps.
    std::optional<std::span<const char* const>> keyNames() const
    {
        if (mKeyCount == unknownKeys)
            return std::nullopt;
        return std::span(mKeyNames.data(), mKeyCount);
    }

private:
    static constexpr size_t unknownKeys = SIZE_MAX;

    const char* mClassName;
    CMPIObjectPath* mPath = nullptr;
    std::array<const char*, maxKeyNames> mKeyNames{};
    size_t mKeyCount = 0;
};

/// Sets the properties that the property list asks for, and passes over the others.
class InstanceBuilder : public InScope {
public:
    /// A new instance that has the path's text and reference keys as properties.
    InstanceBuilder(const Scope& scope, Path path, PropertyList properties);
    /// The same for the path that `path` built, whose keys need not be read back when none is listed.
    InstanceBuilder(const Scope& scope, PathBuilder& path, PropertyList properties);
    /// Goes on with one that is already made.
    InstanceBuilder(const Scope& scope, CMPIInstance* instance, PropertyList properties)
        : InScope(scope), mInstance(instance), mProperties(properties), mListed(properties)
    {
    }

    bool wants(const char* name) const { return mListed.has(name); }
    CMPIInstance* instance() const { return mInstance; }

    /// See toValue for the types. A plain number needs its width: `set<uint16_t>("NameFormat", 1)`.
    template <class T>
    void set(const char* name, const T& value)
    {
        if (wants(name))
            setRegardless(name, value);
    }

    template <class T>
    void setArray(const char* name, std::initializer_list<T> values)
    {
        if (wants(name))
            setRegardless(name, std::vector<T>(values));
    }

    /// For a value that costs a request: `compute` runs only when the property is wanted.
    template <class Compute>
    void setLazily(const char* name, Compute compute)
    {
        if (wants(name))
            setRegardless(name, compute());
    }

    /// Whatever the property list says.
    template <class T>
    void setRegardless(const char* name, const T& value)
    {
        setProperty(mInstance, name, toValue(broker(), value));
    }

    void setEmpties(Empties empties);
    /// Caption and Description, which most classes fill with their name.
    void setCaptionAndDescription(const char* text);
    /// EnabledDefault, EnabledState and RequestedState of an element that cannot be switched on or off.
    void setNotSwitchable();

private:
    CMPIInstance* mInstance;
    PropertyList mProperties;
    ListedNames mListed;
};

} // namespace quarn
