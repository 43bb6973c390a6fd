// The entry points of an implementation library, and the loaders that bind them.
#pragma once

#include "cmpikit/kit.h"

using implGetInst = CMPIInstance* (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*,
                                      const CMPIObjectPath* path, const char** properties);
using implEnumInstances = CMPIArray* (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*,
                                         const CMPIObjectPath* namespacePath, const Filer*,
                                         const char** properties);
using implEnumInstNames = CMPIArray* (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*,
                                         const CMPIObjectPath* namespacePath, const Filer*);
/// 0 when the object does not exist. Otherwise its storage system, if it has one, passes to the caller.
using implExists = int (*)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath* path, Filer**);
using implSetInst = int (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*, const CMPIObjectPath* path,
                            const CMPIInstance*, const char** properties);
using implDeleteInst = int (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*,
                               const CMPIObjectPath* path);

using implGetAssociatedPaths = CMPIArray* (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*,
                                              const CMPIObjectPath* source, const Filer*, void* hint1,
                                              void* hint2);
using implGetAssociatedInst = CMPIArray* (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*,
                                             const CMPIObjectPath* source, const Filer*, void* hint1,
                                             void* hint2, const char** properties);

using implInvokeMethod = CMPIData (*)(const CMPIBroker*, const CMPIContext*, CMPIStatus*,
                                      const CMPIObjectPath* path, const char* method, const CMPIArgs* in,
                                      CMPIArgs* out);

// The function pointers lead into the loaded library, so they may be called only until mHandle is
// unloaded. Copies of the struct share that one load. Test mSetInstance and mDeleteInstance before
// calling them.
struct InstImpl {
    void* mHandle;
    implGetInst mGetInstance;
    implEnumInstances mEnumInstances;
    implEnumInstNames mEnumInstNames;
    implExists mExists;
    implSetInst mSetInstance;       ///< Null when the library has none.
    implDeleteInst mDeleteInstance; ///< Likewise.
};

// Both functions take the same source and hints; mGetInstances also takes a property list.
struct AssocImpl {
    void* mHandle;
    implGetAssociatedPaths mGetPaths;
    implGetAssociatedInst mGetInstances;
};

// One function serves all methods of the library, which tells them apart by the name it is given.
struct MethImpl {
    void* mHandle;
    implInvokeMethod mInvokeMethod;
};

// What the indication machine needs to poll a library without knowing the type of its elements.
struct IndImpl {
    void* mHandle;
    // The elements are opaque to the caller, so the list has to go back to implFreeElements of the
    // same library, before that library is unloaded.
    VRKList (*implEnumElements)(const CMPIBroker*, const CMPIContext*, const Filer*, int keysOnly,
                                CMPIStatus*);
    void (*implFreeElements)(VRKList);
    // Reads an element that must still be held. To report a deletion, the element has to come from
    // the earlier poll, because the later list no longer has it.
    CMPIInstance* (*implNewInstance)(const CMPIBroker*, const CMPIContext*,
                                     const CMPIObjectPath* namespacePath, const Filer*, const void* element,
                                     CMPIStatus*);
    // With keysOnly the question is whether both are the same object, otherwise whether its values
    // agree too. An object whose size went from 5 to 6 is the same by keys but differs in full,
    // which marks a modification.
    int (*implCompareElements)(const void* a, const void* b, int keysOnly);
};

// The loaders set the status on success as well. Every successful load is paired with an unload.
QUARN_API InstImpl VRKLoadInstanceImpl(const char* library, QUARNStatus* status);
// The binding comes back by value and cannot be null itself, so check the status before using a
// member.
QUARN_API AssocImpl VRKLoadAssocImpl(const char* library, QUARNStatus* status);
QUARN_API MethImpl VRKLoadMethodImpl(const char* library, QUARNStatus* status);
QUARN_API IndImpl VRKLoadIndImpl(const char* library, QUARNStatus* status);
// Takes a copy, so the caller's own binding keeps its old pointers, which must not be used
// afterwards.
QUARN_API void VRKUnloadInstanceImpl(InstImpl binding, QUARNStatus* status);
QUARN_API void VRKUnloadAssocImpl(AssocImpl binding, QUARNStatus* status);
QUARN_API void VRKUnloadMethodImpl(MethImpl binding, QUARNStatus* status);
QUARN_API void VRKUnloadIndImpl(IndImpl binding, QUARNStatus* status);

QUARN_API void* VRKLoadLib(const char* library, QUARNStatus* status);
// The caller casts the result to the function's real type; the compiler cannot check that it
// matches.
QUARN_API void* VRKGetFunction(void* handle, const char* name, QUARNStatus* status);
// Ends the use of every pointer that VRKGetFunction gave for this handle.
QUARN_API void VRKUnloadLib(void* handle, QUARNStatus* status);

/// The loads that are not yet undone.
QUARN_API int VRKLoadedLibraryCount();
