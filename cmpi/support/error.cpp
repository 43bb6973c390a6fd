/*
 * Carries failures across the border between C++ exceptions and the status structures of the
 * broker and the library. Failed statuses are thrown as Error; in a catch block, the exception at
 * hand is turned back into a status. The rest writes to the broker's log and trace.
 */
#include "support/error.h"

#include "cmpi/layout.h"

namespace quarn {
namespace {

struct Cause {
    CMPIrc code;
    const char* text; ///< Lasts as long as the exception is being handled.
};

Cause currentCause(const char* outOfMemory) noexcept
{
    try {
        // Rethrows the exception being handled to sort it by type, so callers have to be inside a
        // catch block: with no exception at hand, this ends the process. bad_alloc is caught
        // before std::exception, its base, or the caller's outOfMemory text would go unused.
        throw;
    } catch (const Error& error) {
        return {error.code(), error.what()};
    } catch (const std::bad_alloc&) {
        return {CMPI_RC_ERR_FAILED, outOfMemory ? outOfMemory : "Insufficient memory"};
    } catch (const std::exception& error) {
        return {CMPI_RC_ERR_FAILED, error.what()};
    } catch (...) {
        return {CMPI_RC_ERR_FAILED, "Unexpected failure"};
    }
}

/// Cuts the line between two characters, never within one.
std::string shortened(std::string line)
{
    size_t length = 254;
    if (line.size() > length) {
        // line[length] is the first byte to be dropped. While it is a UTF-8 continuation byte, the
        // cut moves back: with a two-byte character at 253 and 254, it ends up at 253 and the
        // whole character goes.
        while (length > 0 && (line[length] & 0xC0) == 0x80)
            --length;
        line.resize(length);
    }
    return line;
}

} // namespace

const char* messageOf(const CMPIStatus& status)
{
    return status.msg ? status.msg->ft->getCharPtr(status.msg, nullptr) : nullptr;
}

void check(const CMPIStatus& status)
{
    if (status.rc == CMPI_RC_OK)
        return;
    const char* message = messageOf(status);
    throw Error(status.rc, message ? message : "");
}

void check(const StorageStatus& status)
{
    if (status.failed())
        throw Error(status.text());
}

CMPIStatus statusOfCurrentException(const CMPIBroker* broker, const char* outOfMemory) noexcept
{
    const Cause cause = currentCause(outOfMemory);
    CMPIStatus status;
    // An exception with an empty text gives a null message rather than an empty one.
    raiseCMPIError(broker, &status, cause.code, *cause.text ? cause.text : nullptr);
    return status;
}

void reportCurrentException(QUARNStatus* status, const char* outOfMemory) noexcept
{
    setQUARNStatus(status, 0, currentCause(outOfMemory).text);
}

void log(const CMPIBroker* broker, CMPISeverity severity, const char* id, const std::string& text)
{
    broker->eft->logMessage(broker, severity, id, text.c_str(), nullptr);
}

void logError(const CMPIBroker* broker, const char* id, const std::string& text)
{
    log(broker, CMPI_SEV_ERROR, id, text);
}

void trace(const CMPIBroker* broker, CMPILevel level, const char* component, const char* text,
           const CMPIString* message)
{
    if (text || message)
        broker->eft->trace(broker, level, component, text, message);
}

void logFailure(const CMPIBroker* broker, const char* id, const std::string& opening,
                const CMPIStatus& status)
{
    const char* reason = messageOf(status);
    logError(broker, id, shortened(opening + (reason && *reason ? reason : "Unknown")));
}

void logFailedSystem(const CMPIBroker* broker, const char* id, const Filer& filer, const CMPIStatus& status)
{
    logFailure(broker, id, "Unable to get Filer data: " + std::string(filer.mHost) + ", reason: ", status);
}

} // namespace quarn
