// The storage access library: start-up, memory, status and lists. Every function is thread-safe.
#pragma once

#include "export.h"

#include <stddef.h>
#include <stdint.h>

/// 1 when the library is ready; otherwise `reason` receives at most `size` characters and an end mark.
QUARN_API int startQUARNI(char* reason, size_t size);

QUARN_API void* vrkcalloc(size_t count, size_t size);
QUARN_API char* vrkstrdup(const char* text);
/// Releases the texts that either companion library hands out. Accepts null.
QUARN_API void vrkfree(void* memory);

/// The outcome of a storage call. It starts as {1, null}; a failure is code 0 and a text.
struct QUARNStatus {
    int16_t mRetCode;
    char* mErrString;
};

/// Non-zero after a failure.
QUARN_API int checkStatus(const QUARNStatus* status);
QUARN_API void setQUARNStatus(QUARNStatus* status, int16_t code, const char* text);
QUARN_API void clearQUARNStatus(QUARNStatus* status);

struct VRKListNode {
    VRKListNode* mPrev;
    VRKListNode* mNext;
    void* mData;
};
using VRKList = VRKListNode*;
using VRKListIter = VRKListNode*;

// The readers take a null list for an empty one, and answer null at either end.
QUARN_API VRKList VRKList_new();
/// Non-zero on success.
QUARN_API int VRKList_append(VRKList list, void* element);
QUARN_API VRKListIter VRKList_getFirst(VRKList list);
QUARN_API VRKListIter VRKList_getNext(VRKList list, VRKListIter position);
QUARN_API VRKListIter VRKList_getPrev(VRKList list, VRKListIter position);
QUARN_API void* VRKList_getElement(VRKListIter position);
/// The first element for which `matches` (if given) is non-zero.
QUARN_API void* VRKList_getFirstElement(VRKList list, int (*matches)(const void* element, const void* wanted),
                                        const void* wanted);
QUARN_API size_t VRKList_getLength(VRKList list);
QUARN_API int VRKList_isEmpty(VRKList list);
/// The two removers hand the element to the caller.
QUARN_API void* VRKList_remove(VRKList list, const void* element);
QUARN_API void* VRKList_removeIter(VRKList list, VRKListIter position);
QUARN_API void VRKList_free(VRKList list, void (*releaseElement)(void*));

/// Declares how one record and a list of them are released (both accept null), and lets the owning handles
/// find these functions by the record's type.
#define QUARN_RECORD(Record, freeOne, freeList)                                                              \
    QUARN_API void freeOne(Record* record);                                                                  \
    QUARN_API void freeList(VRKList list);                                                                   \
    inline void releaseRecord(Record* record)                                                                \
    {                                                                                                        \
        freeOne(record);                                                                                     \
    }                                                                                                        \
    inline void releaseRecords(VRKList list, Record*)                                                        \
    {                                                                                                        \
        freeList(list);                                                                                      \
    }

/// Non-zero when the property list is null or names the property.
QUARN_API int isPropertyPresent(const char* name, const char** properties);
/// Non-zero when the null-terminated table names the method.
QUARN_API int isUnsupportedMethod(const char* name, const char** unsupported);
