/*
 * Picks the ordered mishap that strikes a request and shapes the reply to match. The faults are
 * kept with their counters in the order added, under one mutex; strike hands out a copy, which
 * replyWith uses without the lock. Spent faults stay listed until clear.
 */
#include "faults.h"

#include "wire.h"

namespace quarn::sim {
namespace {

bool concerns(const Fault& fault, const std::string& system, const std::string& request)
{
    return (fault.system.empty() || fault.system == system) &&
           (fault.request.empty() || fault.request == request);
}

std::string withoutEndTag(const std::string& reply)
{
    // Cuts at the last '<', so "<a><b/></a>" becomes "<a><b/>". Text without a '<' stays whole,
    // since substr takes npos as no limit.
    return reply.substr(0, reply.rfind('<'));
}

} // namespace

HttpReply replyWith(const Fault& fault, const std::function<std::string()>& carryOut)
{
    using enum Fault::How;
    switch (fault.how) {
    case Refuse:
        return {.body = failedReply({fault.number, fault.text})};
    case HttpError:
        return {.status = fault.number};
    case Silent:
        return {.delay = HttpReply::untilClientLeaves, .sent = HttpReply::Sent::Nothing};
    case Reply:
        return {.body = passedReply(fault.text), .unannounced = fault.unannounced};
    case DropMidReply:
        return {.body = carryOut(), .sent = HttpReply::Sent::Half};
    case Close:
        return {.body = carryOut(), .sent = HttpReply::Sent::Nothing};
    case IllFormed:
        return {.body = withoutEndTag(carryOut())};
    case MissingElements:
        return {.body = withoutValues(carryOut())};
    case Delay:
        // The request is carried out before the wait, not after it: 500 holds back a finished
        // reply for half a second.
        return {.body = carryOut(), .delay = std::chrono::milliseconds(fault.number)};
    }
    throw std::logic_error("Unknown fault");
}

void Faults::add(Fault fault)
{
    const std::lock_guard lock(mMutex);
    mFaults.push_back(std::move(fault));
}

void Faults::clear()
{
    const std::lock_guard lock(mMutex);
    mFaults.clear();
}

std::optional<Fault> Faults::strike(const std::string& system, const std::string& request)
{
    const std::lock_guard lock(mMutex);
    std::optional<Fault> due;
    // Goes on past the due fault, so that later ones count their skips too. With skip 2 and times
    // 1, a lone fault lets two matching requests pass and strikes just the third.
    for (Fault& fault : mFaults) {
        if (!concerns(fault, system, request))
            continue;
        if (fault.skip > 0) {
            --fault.skip;
        } else if (!due && fault.times != 0) {
            if (fault.times > 0)
                --fault.times;
            due = fault;
        }
    }
    return due;
}

} // namespace quarn::sim
