#include "broker/violation.h"

#include "broker/convert.h"
#include "broker/scope.h"
#include "broker/server.h"

namespace quarn::broker {

std::string blameCaller(std::string text)
{
    const Scope* scope = Scope::current();
    if (!scope || !scope->provider)
        return text;
    return scope->provider->className + ": " + text;
}

void noteViolation(std::string text)
{
    if (Server* running = runningServer())
        running->violations.add(blameCaller(std::move(text)));
}

CMPIStatus statusFor(const char* slot, const std::exception& error)
{
    if (dynamic_cast<const Violation*>(&error))
        noteViolation(std::string(slot) + ": " + error.what());
    const auto* failure = dynamic_cast<const Failure*>(&error);
    const CMPIrc code = failure ? failure->code : CMPI_RC_ERR_FAILED;
    return Scope::current() ? toCmpi(Status{code, error.what()}) : CMPIStatus{code, nullptr};
}

void mayFail()
{
    std::atomic<int64_t>& remaining = server().callsUntilFailure;
    if (remaining > 0 && --remaining == 0)
        throw Failure(CMPI_RC_ERR_FAILED, "the broker was told to fail this call");
}

const char* required(const char* text)
{
    if (!text)
        throw Violation(CMPI_RC_ERR_INVALID_PARAMETER, "a name or text is a null pointer");
    return text;
}

} // namespace quarn::broker
