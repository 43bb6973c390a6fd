// A library is opened once and stays mapped: opening it for every request would cost more than the request.
#include "cmpikit/implementation.h"

#include "jobcontrol/service.h"
#include "support/error.h"

#include <fmt/format.h>

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <shared_mutex>

using namespace quarn;

namespace {

// What the opaque handles given to callers point to: a Library entry, not the handle from dlopen.
struct Library {
    std::string name;
    void* handle;
};

// Successful loads less unloads. Its address also serves dladdr below as a place that surely lies
// within this library.
std::atomic<int> gLoads;

/// The implementation libraries lie beside this one. Taken at load, while a relative name still holds.
const std::filesystem::path& gDirectory = *new std::filesystem::path([] {
    Dl_info self{};
    std::error_code ignored;
    return dladdr(&gLoads, &self) ? std::filesystem::absolute(self.dli_fname, ignored).parent_path() : "";
}());

/// A name may come from a stored job, and must not lead out of the directory.
void checkName(const char* name)
{
    if (!name || std::string_view(name).find('/') != std::string_view::npos)
        throw Error(fmt::format("\"{}\" is not the name of an implementation library", name ? name : ""));
}

Library* open(const char* name)
{
    struct Opened {
        std::mutex mutex;
        std::map<std::string, Library, std::less<>> byName;
    };
    static Opened& opened = *new Opened;

    std::unique_lock lock(opened.mutex);
    // Entries are never erased and a map does not move them, so the pointer stays good after the
    // lock is released.
    if (const auto known = opened.byName.find(name); known != opened.byName.end())
        return &known->second;

    lock.unlock(); // The library's constructors may load another.
    void* handle = dlopen((gDirectory / name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Error(fmt::format("Cannot load {}: {}", name, dlerror()));
    // Another thread may have opened the same library while the lock was released. dlopen then
    // gave both the same handle, and try_emplace keeps the entry that came first, so all callers
    // share one Library.
    lock.lock();
    return &opened.byName.try_emplace(name, Library{name, handle}).first->second;
}

template <class Function>
void bindOptional(const Library* library, const char* symbol, Function& function)
{
    // Leaves the function null if the library lacks the symbol. The type is taken on faith: dlsym
    // knows only the name.
    function = reinterpret_cast<Function>(dlsym(library->handle, symbol));
}

template <class Function>
void bind(const Library* library, const char* symbol, Function& function)
{
    // A missing symbol fails the whole load here, rather than at the first call through a null
    // pointer.
    bindOptional(library, symbol, function);
    if (!function)
        throw Error(fmt::format("{} does not offer {}", library->name, symbol));
}

template <class Binding>
struct Bound {
    std::shared_mutex mutex;
    std::map<std::string, Binding, std::less<>> byName;
};

/// Each library is bound once for each kind of binding: dlsym takes the dynamic loader's lock, and requests
/// on several threads would queue for it.
template <class Binding, class BindAll>
Binding bindOnce(const char* name, BindAll bindAll)
{
    // A separate table for each kind of binding, so one library loaded both for instances and for
    // jobs has an entry in each. It is never destroyed, so it can still be used during exit.
    static Bound<Binding>& bound = *new Bound<Binding>;
    {
        const std::shared_lock lock(bound.mutex);
        if (const auto known = bound.byName.find(name); known != bound.byName.end())
            return known->second;
    }

    // Opening and binding run without the lock, so two threads may both do them for a new name;
    // they find the same symbols and the first result is kept. If bindAll throws, nothing is
    // stored and the next request tries again.
    Library* library = open(name);
    // The first field of each binding takes the Library pointer, which the unload functions hand
    // back as mHandle.
    Binding binding{library};
    bindAll(library, binding);
    const std::lock_guard lock(bound.mutex);
    return bound.byName.try_emplace(name, binding).first->second;
}

template <class Binding, class BindAll>
Binding load(const char* name, QUARNStatus* status, BindAll bindAll)
{
    clearQUARNStatus(status);
    return guarded(status, [&] {
        checkName(name);
        const Binding binding = bindOnce<Binding>(name, bindAll);
        // Counted only after everything has succeeded, and also when the binding came from the
        // table, so each successful load needs its own unload.
        ++gLoads;
        return binding;
    });
}

} // namespace

InstImpl VRKLoadInstanceImpl(const char* name, QUARNStatus* status)
{
    // The first four must be there. Setting and deleting may be missing, so a caller has to test
    // those two for null.
    return load<InstImpl>(name, status, [](const Library* library, InstImpl& binding) {
        bind(library, "getInstanceImpl", binding.mGetInstance);
        bind(library, "enumInstancesImpl", binding.mEnumInstances);
        bind(library, "enumInstNamesImpl", binding.mEnumInstNames);
        bind(library, "existsImpl", binding.mExists);
        bindOptional(library, "setInstanceImpl", binding.mSetInstance);
        bindOptional(library, "deleteInstanceImpl", binding.mDeleteInstance);
    });
}

AssocImpl VRKLoadAssocImpl(const char* name, QUARNStatus* status)
{
    return load<AssocImpl>(name, status, [](const Library* library, AssocImpl& binding) {
        bind(library, "getAssociatorPathImpl", binding.mGetPaths);
        bind(library, "getAssociatorInstanceImpl", binding.mGetInstances);
    });
}

MethImpl VRKLoadMethodImpl(const char* name, QUARNStatus* status)
{
    return load<MethImpl>(name, status, [](const Library* library, MethImpl& binding) {
        bind(library, "invokeMethodImpl", binding.mInvokeMethod);
    });
}

IndImpl VRKLoadIndImpl(const char* name, QUARNStatus* status)
{
    return load<IndImpl>(name, status, [](const Library* library, IndImpl& binding) {
        bind(library, "enumIndElements", binding.implEnumElements);
        bind(library, "freeIndElements", binding.implFreeElements);
        bind(library, "newInstanceFromIndElement", binding.implNewInstance);
        bind(library, "compareIndElements", binding.implCompareElements);
    });
}

JobImpl VRKLoadJobImpl(const char* name, QUARNStatus* status)
{
    return load<JobImpl>(name, status, [](const Library* library, JobImpl& binding) {
        bind(library, "getJobUpdate", binding.mGetJobUpdate);
    });
}

void* VRKLoadLib(const char* name, QUARNStatus* status)
{
    // The binding is the Library pointer itself, with nothing looked up yet; VRKGetFunction finds
    // the symbols later.
    return load<void*>(name, status, [](const Library*, void*&) {});
}

void* VRKGetFunction(void* handle, const char* name, QUARNStatus* status)
{
    clearQUARNStatus(status);
    // The handle must be one from the load functions here, since it is cast back to a Library.
    // Each call asks dlsym again, so a caller with frequent use should keep the result.
    return guarded(status, [&] {
        if (!handle)
            throw Error(fmt::format("No library is loaded to offer {}", name));
        void* function = nullptr;
        bind(static_cast<const Library*>(handle), name, function);
        return function;
    });
}

void VRKUnloadLib(void* handle, QUARNStatus* status)
{
    clearQUARNStatus(status);
    // Only the count goes down. The library stays mapped, so function pointers taken from it
    // remain valid. A null handle is ignored.
    if (handle)
        --gLoads;
}

void VRKUnloadInstanceImpl(InstImpl binding, QUARNStatus* status)
{
    VRKUnloadLib(binding.mHandle, status);
}

void VRKUnloadAssocImpl(AssocImpl binding, QUARNStatus* status)
{
    VRKUnloadLib(binding.mHandle, status);
}

void VRKUnloadMethodImpl(MethImpl binding, QUARNStatus* status)
{
    VRKUnloadLib(binding.mHandle, status);
}

void VRKUnloadIndImpl(IndImpl binding, QUARNStatus* status)
{
    VRKUnloadLib(binding.mHandle, status);
}

void VRKUnloadJobImpl(JobImpl binding, QUARNStatus* status)
{
    VRKUnloadLib(binding.mHandle, status);
}

int VRKLoadedLibraryCount()
{
    // Counts loads not yet given back, not different libraries: one library loaded twice counts as
    // 2.
    return gLoads;
}
