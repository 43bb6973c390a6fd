// A failure is an exception inside a library and a status at its boundary. This file converts both ways.
#pragma once

#include "cmpikit/kit.h"

#include <exception>
#include <string>
#include <type_traits>

namespace quarn {

class Error : public std::exception {
public:
    explicit Error(std::string text) : Error(CMPI_RC_ERR_FAILED, std::move(text)) {}
    Error(CMPIrc code, std::string text = {}) : mCode(code), mText(std::move(text)) {}

    CMPIrc code() const { return mCode; }
    /// Empty when the failure has no message.
    const char* what() const noexcept override { return mText.c_str(); }

private:
    CMPIrc mCode;
    std::string mText;
};

constexpr CMPIStatus statusOk{CMPI_RC_OK, nullptr};

/// Throws when the status holds a failure.
void check(const CMPIStatus& status);

/// A QUARNStatus that starts as good and releases its text.
class StorageStatus {
public:
    StorageStatus() = default;
    StorageStatus(const StorageStatus&) = delete;
    StorageStatus& operator=(const StorageStatus&) = delete;
    ~StorageStatus() { clearQUARNStatus(&mStatus); }

    QUARNStatus* get() { return &mStatus; }
    bool failed() const { return checkStatus(&mStatus); }
    const char* text() const { return mStatus.mErrString ? mStatus.mErrString : "Insufficient memory"; }

private:
    QUARNStatus mStatus{1, nullptr};
};

void check(const StorageStatus& status);

namespace detail {
template <class Status, class Work, class Pointer>
auto checkAfter(const Status& status, Work& work, Pointer pointer)
{
    if constexpr (std::is_void_v<decltype(work(pointer))>) {
        work(pointer);
        check(status);
    } else {
        auto result = work(pointer);
        check(status);
        return result;
    }
}
} // namespace detail

/// Makes a C call that reports through a status, and throws its failure. `work` takes a `CMPIStatus*` or a
/// `QUARNStatus*`; it returns what it acquires as an owning handle.
template <class Work>
auto checked(Work work)
{
    if constexpr (std::is_invocable_v<Work, CMPIStatus*>) {
        CMPIStatus status = statusOk;
        return detail::checkAfter(status, work, &status);
    } else {
        StorageStatus status;
        return detail::checkAfter(status, work, status.get());
    }
}

/// For C calls whose only way to fail is to answer null.
template <class T>
T* allocated(T* pointer)
{
    if (!pointer)
        throw std::bad_alloc();
    return pointer;
}

// Call these only while an exception is being handled. `outOfMemory` replaces the text for std::bad_alloc.
CMPIStatus statusOfCurrentException(const CMPIBroker* broker, const char* outOfMemory) noexcept;
void reportCurrentException(QUARNStatus* status, const char* outOfMemory) noexcept;

/// Runs the body of a function that C calls, and lets nothing escape. `status`, which may be null, is set on
/// success as well. After a failure the result is zero.
template <class Work>
auto guarded(const CMPIBroker* broker, CMPIStatus* status, Work work, const char* outOfMemory = nullptr)
    -> std::invoke_result_t<Work>
{
    try {
        setThreadBroker(broker);
        if (status)
            *status = statusOk;
        return work();
    } catch (...) {
        if (status)
            *status = statusOfCurrentException(broker, outOfMemory);
        return std::invoke_result_t<Work>();
    }
}

/// The same for a function that reports through a storage status, which only a failure changes.
template <class Work>
auto guarded(QUARNStatus* status, Work work, const char* outOfMemory = nullptr) -> std::invoke_result_t<Work>
{
    try {
        return work();
    } catch (...) {
        reportCurrentException(status, outOfMemory);
        return std::invoke_result_t<Work>();
    }
}

/// The same for a function that returns its status.
template <class Work>
CMPIStatus statusOf(const CMPIBroker* broker, Work work, const char* outOfMemory = nullptr)
{
    CMPIStatus status;
    guarded(broker, &status, work, outOfMemory);
    return status;
}

/// Null when the status has no message.
const char* messageOf(const CMPIStatus& status);

/// For a failure that does not fail the request. `id` may be null.
void logError(const CMPIBroker* broker, const char* id, const std::string& text);
void log(const CMPIBroker* broker, CMPISeverity severity, const char* id, const std::string& text);
void trace(const CMPIBroker* broker, CMPILevel level, const char* component, const char* text,
           const CMPIString* message = nullptr);

/// Logs `opening` and the status's message as one line of bounded length.
void logFailure(const CMPIBroker* broker, const char* id, const std::string& opening,
                const CMPIStatus& status);
void logFailedSystem(const CMPIBroker* broker, const char* id, const Filer& filer, const CMPIStatus& status);

} // namespace quarn
