// Marks the length of one CIM request, or of one poll, on the calling thread. The marks may nest.
//
// Between them, a listing that was read answers the same listing and narrower ones without another
// exchange (the LUNs', asked each time, excepted), a LUN that was listed is found by its serial number, the
// mapped LUNs are listed once, and a failed query for spare disks is not repeated. Nothing of that is kept
// beyond the outermost end, or beyond a change that this process sends to the storage system. What outlasts
// them is the parse of the last replies to listings: a later listing whose reply has the same text takes it.
#pragma once

#include "export.h"

#include <stdint.h>

QUARN_API void beginQUARNRequest();
QUARN_API void endQUARNRequest();
/// The request that the calling thread is in, never the same number for two; 0 outside one, or within one
/// that runs inside another.
QUARN_API uint64_t currentQUARNRequest();
