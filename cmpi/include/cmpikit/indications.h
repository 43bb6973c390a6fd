// The indication machine: it polls an implementation library and reports what appeared, went and changed.
#pragma once

#include "cmpikit/implementation.h"

enum { INDICATE_CREATION = 1, INDICATE_DELETION = 2, INDICATE_MODIFICATION = 4, INDICATE_ALL = 7 };

using REFCOUNT = uint16_t;
using DELAYTYPE = uint32_t;

/// A provider fills in the library, the allowed indications and the delay. The rest is the machine's.
struct INDMACHINE {
    const char* mIndAgent;
    CMPIObjectPath* mNamespace;
    const char** mAllowedQueries;
    int32_t mAllowedIndications;
    uint8_t mEnabled;
    REFCOUNT mCreate;
    REFCOUNT mDelete;
    REFCOUNT mModify;
    REFCOUNT mRead;
    DELAYTYPE mDelay; ///< Seconds between polls.
    CMPIMutexHandle mCMPIMutex;
    const CMPIBroker* mCMPIBroker;
    CMPIContext* mCMPIContext;
    CMPIThreadHandle mCMPIThread;
    IndImpl mIndImpl;
};

/// Binds the library; polling begins with the first subscription. A machine that runs is left alone.
QUARN_API CMPIStatus startIndMachine(const CMPIBroker* broker, INDMACHINE* machine);
/// Returns when the machine's thread has ended.
QUARN_API CMPIStatus stopIndMachine(const CMPIBroker* broker, INDMACHINE* machine);

QUARN_API void vrkauthorize(const CMPIBroker* broker, const CMPIContext* context, const CMPISelectExp* filter,
                            const char* eventType, const CMPIObjectPath* classPath, INDMACHINE* machine,
                            CMPIStatus* status);
QUARN_API void vrkactivate(const CMPIBroker* broker, const CMPIContext* context, const CMPISelectExp* filter,
                           const char* eventType, const CMPIObjectPath* classPath, CMPIBoolean first,
                           INDMACHINE* machine, CMPIStatus* status);
QUARN_API void vrkdeactivate(const CMPIBroker* broker, const CMPIContext* context,
                             const CMPISelectExp* filter, const char* eventType,
                             const CMPIObjectPath* classPath, CMPIBoolean last, INDMACHINE* machine,
                             CMPIStatus* status);
/// Ends what one provider began for a filter. The part is the provider's own number.
using FilterPartEnd = void (*)(void* owner, int part);

/// A server may hand one filter to several providers of a process, and tell only one of them of its end. So
/// each provider notes here what it began for a filter, and the end reaches every part.
/// Gives 0 when it cannot be noted.
QUARN_API int noteFilterPart(const CMPISelectExp* filter, void* owner, int part, FilterPartEnd end);
/// Ends every part of the filter, in each provider, and forgets them. Nothing ends twice. No lock of the
/// caller may be held, since the ends take the providers' own.
QUARN_API void endFilter(const CMPISelectExp* filter) noexcept;
/// Forgets the owner's parts without ending them. None of them is ending once it returns.
QUARN_API void forgetFilterParts(const void* owner) noexcept;

QUARN_API CMPIStatus vrkenable(const CMPIBroker* broker, INDMACHINE* machine);
QUARN_API CMPIStatus vrkdisable(const CMPIBroker* broker, INDMACHINE* machine);
