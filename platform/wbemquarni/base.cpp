#include "failure.h"
#include "settings/settings.h"
#include "transport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace quarn::storage;

namespace {

char folded(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

/// Compared as ASCII, as the names are: the C library's comparison goes through the locale's tables.
bool equalsIgnoringCase(const char* a, const char* b)
{
    for (; *a && folded(*a) == folded(*b); ++a, ++b) {
    }
    return folded(*a) == folded(*b);
}

bool isListed(const char* name, const char** names)
{
    // A builder asks this for each property of each instance, and most names of a list differ in their first
    // letter.
    const char first = folded(*name);
    for (; *names; ++names)
        if (folded(**names) == first && equalsIgnoringCase(name, *names))
            return true;
    return false;
}

std::atomic<long> gAllocationsUntilFailure = 0;

bool allocationFails()
{
    long remaining = gAllocationsUntilFailure.load();
    while (remaining > 0)
        if (gAllocationsUntilFailure.compare_exchange_weak(remaining, remaining - 1))
            return remaining == 1;
    return false;
}

} // namespace

/// Declared by the tests alone: makes the nth allocation from now fail, and 0 none. Gives how many were left
/// to pass, so that a caller can tell whether the last one struck.
QUARN_EXPORT long quarnFailNthAllocation(long n)
{
    return gAllocationsUntilFailure.exchange(n);
}

void quarn::storage::reportCurrentException(QUARNStatus* status)
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        setQUARNStatus(status, 0, "Insufficient memory");
    } catch (const std::exception& error) {
        setQUARNStatus(status, 0, error.what());
    } catch (...) {
        setQUARNStatus(status, 0, "Unexpected failure");
    }
}

int startQUARNI(char* reason, size_t size)
{
    QUARNStatus status{1, nullptr};
    reporting(&status, [] {
        quarn::settings::current();
        startTransport();
    });
    const bool ready = !checkStatus(&status);
    std::snprintf(reason, size + 1, "%s", status.mErrString ? status.mErrString : "");
    clearQUARNStatus(&status);
    return ready;
}

void* vrkcalloc(size_t count, size_t size)
{
    return allocationFails() ? nullptr : std::calloc(count, size);
}

char* vrkstrdup(const char* text)
{
    return text && !allocationFails() ? strdup(text) : nullptr;
}

void vrkfree(void* memory)
{
    std::free(memory);
}

int checkStatus(const QUARNStatus* status)
{
    return status->mRetCode != 1;
}

void setQUARNStatus(QUARNStatus* status, int16_t code, const char* text)
{
    if (!status)
        return;
    char* copy = vrkstrdup(text); // First, since the text may be the status's own.
    vrkfree(status->mErrString);
    *status = {code, copy};
}

void clearQUARNStatus(QUARNStatus* status)
{
    setQUARNStatus(status, 1, nullptr);
}

int isPropertyPresent(const char* name, const char** properties)
{
    return !properties || isListed(name, properties);
}

int isUnsupportedMethod(const char* name, const char** unsupported)
{
    return name && unsupported && isListed(name, unsupported);
}
