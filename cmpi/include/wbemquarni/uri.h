// Object paths that a client has written as text:
//
//   [[SCHEME:]//HOST/][NAMESPACE:]CLASS[.KEY=VALUE[,KEY=VALUE]...]
//
// A value may stand in quotation marks, within which a backslash takes the next character as it is.
#pragma once

#include "wbemquarni/base.h"

struct QUARNURI;
QUARN_RECORD(QUARNURI, freeURI, freeURIs)

/// Non-zero on success. Otherwise `reason` receives a text of at most `size` bytes, its end mark included.
QUARN_API int parseURI(const char* text, QUARNURI** uri, char* reason, size_t size);

// What these return is borrowed from the path; null when it has none.
QUARN_API const char* getURIClass(const QUARNURI* uri);
QUARN_API const char* getURIKeyValue(const QUARNURI* uri, const char* key);
