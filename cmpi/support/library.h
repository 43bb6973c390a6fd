// The skeleton of an implementation library. A library states the facts of its class in a Library, and the
// macros at the end make the entry points from them.
#pragma once

#include "support/bindings.h"
#include "support/builders.h"

namespace quarn {

/// A request for objects: an enumeration, which has no hints, or the far end of an association.
struct Query : Scope {
    Form form = Form::Names;
    Hint hint1;
    Hint hint2;

    /// Whether more than the keys will be read from the records.
    bool wantsDetails() const { return form == Form::Instances; }
};

/// A request for the one object that path() names. Reading a key that names the storage system makes that
/// system the filer(), which existsImpl hands to its caller.
class Lookup : public Scope {
public:
    Lookup(const Call& call, Path path, Form form) : Scope(call, path, nullptr), mForm(form) {}

    bool wantsDetails() const { return mForm == Form::Instances; }
    std::string key(const char* name) const { return keyText(path(), name); }

    /// The storage system that a key made by encodeSystemName stands for.
    const Filer& useSystemName(const char* keyName = "SystemName");
    /// The name within a key made by encodeInstanceID.
    std::string useInstanceId(const char* keyName = "InstanceID");
    /// For a key that the library decodes itself.
    const Filer& useSystem(const std::string& host, unsigned port = 0);

    Filer* releaseFiler();

    /// An enumeration of the storage system that the SystemName key, or else the InstanceID key, names.
    Query enumerationOfOwnSystem();
    /// Whether path() has every key of `candidate`, with the same value.
    bool names(Path candidate) const;

private:
    Form mForm;
    Owned<Filer> mOwnedFiler;
};

/// What a read answers when the search for the object fails.
enum class FailedLookup {
    IsReported,
    CountsAsAbsent, ///< Code 6; the failure goes to the trace.
};

/// What an enumeration that finds nothing returns. Callers take both for no objects.
enum class NoObjects { EmptyArray, NoArray };

template <class Record>
struct Library {
    const char* className;

    /// The records that a query asks for.
    Records<Record> (*select)(const Query&);
    /// The record that a path names; of several, the first counts. A class that has a fixed handful of
    /// objects on each storage system needs none: its object is found by comparing keys.
    Records<Record> (*find)(Lookup&) = nullptr;

    void (*keys)(PathBuilder&, const Record&);
    /// All but the text keys, which the builder has already set.
    void (*properties)(InstanceBuilder&, const Record&) = nullptr;
    Empties empties;

    /// What existsImpl answers for an object, when that is more than 1.
    int (*kind)(const Record&) = nullptr;

    /// For indications: whether two records are the same object, and then whether it is in the same state.
    bool (*sameObject)(const Record&, const Record&) = nullptr;
    bool (*sameState)(const Record&, const Record&) = nullptr;
    /// Whether newInstanceFromIndElement builds nothing for a caller whose status has failed, and keeps it.
    bool keepsEarlierFailure = false;

    const char* notFound = "No such instance";
    const char* outOfMemory = nullptr;
    FailedLookup failedLookup = FailedLookup::IsReported;
    NoObjects noObjects = NoObjects::EmptyArray;
};

/// `select` for a class that has one object on each storage system, whatever the hints.
Records<QUARNSysInfo> onePerSystem(const Query& query);
/// `find` for such a class: the storage system whose `field` is, ignoring case, the name within the
/// InstanceID-like key `keyName`.
Records<QUARNSysInfo> systemNamedIn(Lookup& lookup, const char* keyName, const char* QUARNSysInfo::*field);

// The steps

template <class Record>
CMPIObjectPath* buildPath(const Library<Record>& library, const Scope& scope, const Record& record)
{
    PathBuilder out(scope, library.className);
    library.keys(out, record);
    return out.path();
}

template <class Record>
CMPIInstance* buildInstance(const Library<Record>& library, const Scope& scope, const Record& record,
                            PropertyList properties)
{
    PathBuilder path(scope, library.className);
    library.keys(path, record);
    InstanceBuilder out(scope, path, properties);
    if (library.properties)
        library.properties(out, record);
    out.setEmpties(library.empties);
    return out.instance();
}

template <class Record>
Records<Record> findRecords(const Library<Record>& library, Lookup& lookup)
{
    if (library.find)
        return library.find(lookup);
    Records<Record> records = library.select(lookup.enumerationOfOwnSystem());
    records.keepIf([&](const Record& record) { return lookup.names(buildPath(library, lookup, record)); });
    return records;
}

/// The object that a read, a change or a method is about, as the first record. Fails with code 6 and the text
/// (by default the library's) when there is none.
template <class Record>
Records<Record> requireObject(const Library<Record>& library, Lookup& lookup, const char* notFound = nullptr)
{
    Records<Record> records;
    const CMPIStatus status = statusOf(
        lookup.broker(), [&] { records = findRecords(library, lookup); }, library.outOfMemory);
    if (library.failedLookup == FailedLookup::IsReported)
        check(status);
    trace(lookup.broker(), 0, nullptr, nullptr, status.msg);
    if (records.empty())
        throw Error(CMPI_RC_ERR_NOT_FOUND, notFound ? notFound : library.notFound);
    return records;
}

// The bodies of the entry points

/// After a failure, the array holds what was built before it.
template <class Record>
CMPIArray* doEnumWork(const Library<Record>& library, const Query& query, PropertyList properties,
                      CMPIStatus* status)
{
    const CMPIBroker* broker = query.broker();
    CMPIArray* array = nullptr;
    const auto work = [&] {
        const Records<Record> records = library.select(query);
        if (records.empty() && library.noObjects == NoObjects::NoArray)
            return;
        array = newArray(broker, records.size(), arrayTypeOf(query.form));
        size_t index = 0;
        for (const Record& record : records)
            setElement(broker, array, index++,
                       query.form == Form::Names
                           ? toValue(broker, buildPath(library, query, record))
                           : toValue(broker, buildInstance(library, query, record, properties)));
    };
    guarded(broker, status, work, library.outOfMemory);
    return array;
}

template <class Record>
CMPIInstance* readInstance(const Library<Record>& library, Lookup lookup, PropertyList properties,
                           CMPIStatus* status)
{
    const auto work = [&] {
        return buildInstance(library, lookup, requireObject(library, lookup).front(), properties);
    };
    return guarded(lookup.broker(), status, work, library.outOfMemory);
}

template <class Record>
int checkExistence(const Library<Record>& library, Lookup lookup, Filer** filer)
{
    const auto work = [&] {
        const Records<Record> records = findRecords(library, lookup);
        return records.empty() ? 0 : library.kind ? library.kind(records.front()) : 1;
    };
    CMPIStatus status;
    const int kind = guarded(lookup.broker(), &status, work, library.outOfMemory);
    trace(lookup.broker(), 0, nullptr, nullptr, status.msg);
    if (Filer* found = kind != 0 && filer ? lookup.releaseFiler() : nullptr)
        *filer = found;
    return kind;
}

template <class Record>
VRKList listElements(const Library<Record>& library, const Scope& scope, CMPIStatus* status)
{
    const auto work = [&] { return library.select({scope, Form::Instances}).release(); };
    return guarded(scope.broker(), status, work, library.outOfMemory);
}

template <class Record>
void releaseElements(const Library<Record>&, VRKList list)
{
    const OwnedList<Record> owner(list);
}

template <class Record>
CMPIInstance* instanceOfElement(const Library<Record>& library, const Scope& scope, const void* element,
                                CMPIStatus* status)
{
    if (library.keepsEarlierFailure && status && status->rc != CMPI_RC_OK)
        return nullptr;
    const auto work = [&] {
        return buildInstance(library, scope, *static_cast<const Record*>(element), nullptr);
    };
    return guarded(scope.broker(), status, work, library.outOfMemory);
}

template <class Record>
int compareElements(const Library<Record>& library, const void* first, const void* second, bool keysOnly)
{
    const auto& a = *static_cast<const Record*>(first);
    const auto& b = *static_cast<const Record*>(second);
    return guarded(nullptr, [&] {
        return library.sameObject(a, b) && (keysOnly || !library.sameState || library.sameState(a, b));
    });
}

/// A client's change to an instance.
struct Modification {
    const CMPIInstance* instance;
    PropertyList properties;

    bool changes(const char* name) const { return isPropertyPresent(name, properties); }
};

/// Thrown when a change was made but what follows it failed: the entry point answers 1 with a failed status.
struct ErrorAfterChange : Error {
    using Error::Error;
};

/// Like `checked`, for a storage call that follows a change.
template <class Work>
void afterChange(Work work)
{
    StorageStatus status;
    work(status.get());
    if (status.failed())
        throw ErrorAfterChange(status.text());
}

/// `change` says whether it changed anything.
template <class Change>
int makeChange(const CMPIBroker* broker, CMPIStatus* status, const char* outOfMemory, Change change)
{
    bool changed = false;
    const auto work = [&] {
        try {
            changed = change();
        } catch (const ErrorAfterChange&) {
            changed = true;
            throw;
        }
    };
    guarded(broker, status, work, outOfMemory);
    return changed;
}

} // namespace quarn

/// The four entry points that every library has.
#define QUARN_INSTANCE_EXPORTS(library)                                                                      \
    QUARN_EXPORT CMPIArray* enumInstNamesImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx,               \
                                              CMPIStatus* pStatus, quarn::Path pNamespace,                   \
                                              const Filer* pFiler)                                           \
    {                                                                                                        \
        return quarn::doEnumWork(library, {{{pBrk, pCtx}, pNamespace, pFiler}, quarn::Form::Names}, nullptr, \
                                 pStatus);                                                                   \
    }                                                                                                        \
    QUARN_EXPORT CMPIArray* enumInstancesImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx,               \
                                              CMPIStatus* pStatus, quarn::Path pNamespace,                   \
                                              const Filer* pFiler, const char** pPropList)                   \
    {                                                                                                        \
        return quarn::doEnumWork(library, {{{pBrk, pCtx}, pNamespace, pFiler}, quarn::Form::Instances},      \
                                 pPropList, pStatus);                                                        \
    }                                                                                                        \
    QUARN_EXPORT CMPIInstance* getInstanceImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx,              \
                                               CMPIStatus* pStatus, quarn::Path pPath,                       \
                                               const char** pPropList)                                       \
    {                                                                                                        \
        return quarn::readInstance(library, {{pBrk, pCtx}, pPath, quarn::Form::Instances}, pPropList,        \
                                   pStatus);                                                                 \
    }                                                                                                        \
    QUARN_EXPORT int existsImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx, quarn::Path pPath,          \
                                Filer** ppFiler)                                                             \
    {                                                                                                        \
        return quarn::checkExistence(library, {{pBrk, pCtx}, pPath, quarn::Form::Names}, ppFiler);           \
    }

/// The pair by which associations reach the library.
#define QUARN_ASSOCIATOR_EXPORTS(library)                                                                    \
    QUARN_EXPORT CMPIArray* getAssociatorPathImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx,           \
                                                  CMPIStatus* pStatus, quarn::Path pNamespace,               \
                                                  const Filer* pFiler, void* pFilter1, void* pFilter2)       \
    {                                                                                                        \
        const quarn::Query query{                                                                            \
            {{pBrk, pCtx}, pNamespace, pFiler}, quarn::Form::Names, pFilter1, pFilter2};                     \
        return quarn::doEnumWork(library, query, nullptr, pStatus);                                          \
    }                                                                                                        \
    QUARN_EXPORT CMPIArray* getAssociatorInstanceImpl(                                                       \
        const CMPIBroker* pBrk, const CMPIContext* pCtx, CMPIStatus* pStatus, quarn::Path pNamespace,        \
        const Filer* pFiler, void* pFilter1, void* pFilter2, const char** pProperties)                       \
    {                                                                                                        \
        const quarn::Query query{                                                                            \
            {{pBrk, pCtx}, pNamespace, pFiler}, quarn::Form::Instances, pFilter1, pFilter2};                 \
        return quarn::doEnumWork(library, query, pProperties, pStatus);                                      \
    }

/// Both of the above: what nearly every library exports.
#define QUARN_IMPLEMENTATION_LIBRARY(library)                                                                \
    QUARN_INSTANCE_EXPORTS(library) QUARN_ASSOCIATOR_EXPORTS(library)

/// The four functions that the indication machine polls. The build asks for them in the library of each class
/// whose provider has INDICATION in its quarn_provider line. Under -fsanitize=null, GCC does not compare a
/// function's address with null at compile time; a `sameObject` that is missing is still caught.
#define QUARN_INDICATION_EXPORTS(library)                                                                    \
    static_assert(                                                                                           \
        !__builtin_constant_p((library).sameObject != nullptr) || (library).sameObject != nullptr,           \
        "QUARN_INDICATION_EXPORTS needs .sameObject in the Library, and .sameState if a change of "          \
        "state is a modification");                                                                          \
    QUARN_EXPORT VRKList enumIndElements(const CMPIBroker* pBrk, const CMPIContext* pCtx,                    \
                                         const Filer* pFiler, int, CMPIStatus* pStatus)                      \
    {                                                                                                        \
        return quarn::listElements(library, {{pBrk, pCtx}, nullptr, pFiler}, pStatus);                       \
    }                                                                                                        \
    QUARN_EXPORT void freeIndElements(VRKList pList)                                                         \
    {                                                                                                        \
        quarn::releaseElements(library, pList);                                                              \
    }                                                                                                        \
    QUARN_EXPORT CMPIInstance* newInstanceFromIndElement(const CMPIBroker* pBrk, const CMPIContext* pCtx,    \
                                                         quarn::Path pNamespace, const Filer* pFiler,        \
                                                         const void* pElement, CMPIStatus* pStatus)          \
    {                                                                                                        \
        return quarn::instanceOfElement(library, {{pBrk, pCtx}, pNamespace, pFiler}, pElement, pStatus);     \
    }                                                                                                        \
    QUARN_EXPORT int compareIndElements(const void* pElement1, const void* pElement2, int pKeysOnly)         \
    {                                                                                                        \
        return quarn::compareElements(library, pElement1, pElement2, pKeysOnly != 0);                        \
    }

/// `modify` is `bool (Lookup&, const Modification&)`, and says whether it changed anything.
#define QUARN_MODIFY_EXPORT(library, modify)                                                                 \
    QUARN_EXPORT int setInstanceImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx, CMPIStatus* pStatus,   \
                                     quarn::Path pPath, const CMPIInstance* pInstance,                       \
                                     const char** pPropList)                                                 \
    {                                                                                                        \
        quarn::Lookup lookup({pBrk, pCtx}, pPath, quarn::Form::Names);                                       \
        return quarn::makeChange(pBrk, pStatus, (library).outOfMemory, [&] {                                 \
            return modify(lookup, {pInstance, pPropList});                                                   \
        });                                                                                                  \
    }

/// `remove` is `bool (Lookup&)`, and says whether it deleted the object.
#define QUARN_DELETE_EXPORT(library, remove)                                                                 \
    QUARN_EXPORT int deleteInstanceImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx,                     \
                                        CMPIStatus* pStatus, quarn::Path pPath)                              \
    {                                                                                                        \
        quarn::Lookup lookup({pBrk, pCtx}, pPath, quarn::Form::Names);                                       \
        return quarn::makeChange(pBrk, pStatus, (library).outOfMemory, [&] { return remove(lookup); });      \
    }
