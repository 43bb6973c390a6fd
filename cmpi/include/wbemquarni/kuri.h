// The XML management API, request by request. No handle outlives its CIM request.
#pragma once

#include "wbemquarni/filer.h"

struct KURIServer;
struct KURIElement;
struct KURIIterator;

QUARN_API KURIServer* _createServerInfo(const char* host, const char* user, const char* password,
                                        mxDevice device, protocolType transport, unsigned port,
                                        const char* sourceFile, int sourceLine);
QUARN_API void destroyServerInfo(KURIServer* server);

// The adders are non-zero on success.
QUARN_API KURIElement* _createElement(const char* name);
QUARN_API int addStringElement(KURIElement* parent, const char* name, const char* value);
QUARN_API int addIntElement(KURIElement* parent, const char* name, int64_t value);
QUARN_API int addBoolElement(KURIElement* parent, const char* name, int value);
/// After a success the parent owns the child.
QUARN_API int addChildElement(KURIElement* parent, KURIElement* child);
QUARN_API void freeElement(KURIElement* element);

/// The reply, which the caller releases. A storage system that cannot be reached gives a failed reply.
QUARN_API KURIElement* _invokeServerElement(KURIServer* server, const KURIElement* request);
/// 1 when the request passed.
QUARN_API int checkResultStatus(const KURIElement* reply);
/// The storage system's error number; -1 when the failure is not its own answer.
QUARN_API int getResultErrorNum(const KURIElement* reply);
/// A new text with the storage system's address and the reason.
QUARN_API char* getErrorWithIP(const KURIElement* reply, const KURIServer* server);

// What the readers return is borrowed from the reply; null when absent. They accept a null parent.
QUARN_API const KURIElement* getChildElement(const KURIElement* parent, const char* name);
QUARN_API const char* getStringElement(const KURIElement* parent, const char* name);
QUARN_API int64_t getIntElement(const KURIElement* parent, const char* name, int64_t fallback);
QUARN_API int getBoolElement(const KURIElement* parent, const char* name, int fallback);
QUARN_API KURIIterator* createIterator(const KURIElement* parent);
QUARN_API const KURIElement* getNextElement(KURIIterator* iterator);
QUARN_API void freeIterator(KURIIterator* iterator);
