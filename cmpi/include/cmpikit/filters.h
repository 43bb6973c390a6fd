// Comparing values and lists. Each function is non-zero for a match.
#pragma once

#include "cmpikit/kit.h"

// A null filter lets everything pass.
QUARN_API int passesStringFilter(const char* filter, const char* value);
/// The filter is the index in decimal.
QUARN_API int passesIndexFilter(const char* filter, unsigned long index);

/// The same elements in the same order.
QUARN_API int areListsEqual(VRKList a, VRKList b, int (*areEqual)(const void*, const void*));
/// For the lists that addUINT16ToList fills.
QUARN_API int compareUShorts(const void* a, const void* b);
