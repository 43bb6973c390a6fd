// The listener stays mapped like every library, so it is started and stopped by name. That also keeps the
// wait for its threads out of dlclose, which holds a lock that they may need.
#include "cmpikit/traps.h"

#include "cmpikit/implementation.h"
#include "support/error.h"

#include <memory>
#include <mutex>

using namespace quarn;

namespace {

// Guards gUsers and gClose, and is held while the listener starts or stops, so that the two cannot
// overlap.
std::mutex gMutex;
// Bindings loaded and not yet unloaded.
int gUsers;
void (*gClose)();

template <class Function>
Function functionOf(void* library, const char* name)
{
    return reinterpret_cast<Function>(
        checked([&](QUARNStatus* status) { return VRKGetFunction(library, name, status); }));
}

} // namespace

void free_varListData(varListData* variable)
{
    if (!variable)
        return;
    // The data is released by the variable's own function; when none is set, it is left alone.
    if (variable->free_node_data)
        variable->free_node_data(variable->data.mdata_chars);
    vrkfree(variable->name);
    vrkfree(variable);
}

void free_varList(VRKList variables)
{
    VRKList_free(variables, [](void* variable) { free_varListData(static_cast<varListData*>(variable)); });
}

SNMPImpl VRKLoadSNMPImpl(QUARNStatus* status)
{
    clearQUARNStatus(status);
    return guarded(status, [] {
        // Runs only if something throws before release below. Its status is a temporary, so a
        // failing unload does not hide the first error.
        const auto unload = [](void* handle) { VRKUnloadLib(handle, StorageStatus().get()); };
        std::unique_ptr<void, decltype(unload)> library(
            checked([](QUARNStatus* loading) { return VRKLoadLib("libtraplistener.so", loading); }));
        // All four functions are looked up before the listener starts, so a library that lacks one
        // is unloaded without having been started.
        const auto subscribe = functionOf<SNMPSUBSCRIBE>(library.get(), "SNMPTrapSubscribe");
        const auto unsubscribe = functionOf<SNMPUNSUBSCRIBE>(library.get(), "SNMPTrapUnSubscribe");
        const auto start = functionOf<void (*)()>(library.get(), "SNMPTrapsListenerInit");
        const auto close = functionOf<void (*)()>(library.get(), "SNMPTrapsListenerClose");

        const std::lock_guard lock(gMutex);
        // Runs at each load, also when the listener has users already, whereas closing waits for
        // the last one.
        start();
        gClose = close;
        ++gUsers;
        return SNMPImpl{library.release(), subscribe, unsubscribe};
    });
}

void VRKUnloadSNMPImpl(SNMPImpl binding, QUARNStatus* status)
{
    const std::lock_guard lock(gMutex);
    // A null handle was never counted and must not lower the count. After two loads the first
    // unload leaves 1 and the second reaches 0 and closes the listener, before its library is
    // unloaded.
    if (binding.mHandle && --gUsers == 0)
        gClose();
    VRKUnloadLib(binding.mHandle, status);
}
