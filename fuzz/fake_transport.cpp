/*
 * Stands in for the transport by handing out one preset reply and keeping the latest request, both
 * per thread. A test sets the reply, runs code that posts, and may then read the request back.
 * Nothing is cached and the era is constant, so no answer carries over between inputs.
 */
#include "fake_transport.h"

#include "failure.h"
#include "transport.h"
#include "wbemquarni/background.h"

#include <fmt/format.h>

namespace quarn::fuzz {
namespace {

thread_local std::string_view gReply;
thread_local std::string gRequest;

} // namespace

void answerWith(std::string_view reply)
{
    gReply = reply;
}

const std::string& lastRequest()
{
    return gRequest;
}

} // namespace quarn::fuzz

std::string KURIServer::address() const
{
    return fmt::format("{}:{}", host, port);
}

namespace quarn::storage {

KURIServer serverOf(const Filer* filer)
{
    if (!filer)
        throw Failure("No storage system was given");
    return {filer->mHost, filer->mPort, filer->mComType == MX_HTTPS, filer->mUserName, filer->mPwd};
}

void startTransport() {}

std::string post(const KURIServer&, const std::string& request, Effect)
{
    fuzz::gRequest = request;
    return std::string(fuzz::gReply);
}

std::optional<std::string> post(const KURIServer& server, const std::string& request, Effect effect,
                                const std::string* earlier)
{
    std::string reply = post(server, request, effect);
    // No value means the reply equals the earlier one, so a caller that passes back the last reply
    // gets none until answerWith sets a different text.
    return earlier && *earlier == reply ? std::nullopt : std::optional(std::move(reply));
}

std::string remembered(const KURIServer&, const std::string&, const std::function<std::string()>& ask,
                       std::chrono::steady_clock::time_point* until)
{
    if (until)
        *until = {};
    return ask();
}

void forgetFacts(const KURIServer&) {}

uint64_t eraOf(const KURIServer&)
{
    return 1;
}

} // namespace quarn::storage

void abandonRequestsWhen(int (*)()) {}
