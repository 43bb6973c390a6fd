// Mishaps that a test orders.
#pragma once

#include "http.h"

#include <mutex>
#include <optional>
#include <vector>

namespace quarn::sim {

struct Fault {
    enum class How {
        Refuse,
        HttpError,
        Silent,
        Reply,
        DropMidReply,
        Close,
        IllFormed,
        MissingElements,
        Delay
    };

    std::string system;  ///< Empty: any.
    std::string request; ///< Empty: any.
    int skip = 0;
    int times = -1; ///< Negative: for ever.
    How how = How::Refuse;
    int number = 0;           ///< The errno, the HTTP status or the milliseconds.
    std::string text;         ///< The reason or the results.
    bool unannounced = false; ///< The reply's length is not sent ahead of it.
};

/// The reply under the fault. `carryOut` gives the proper one, and is called only by faults that strike after
/// it.
HttpReply replyWith(const Fault& fault, const std::function<std::string()>& carryOut);

class Faults {
public:
    void add(Fault fault);
    void clear();
    /// Counts the request against the faults, and returns the first that is due.
    std::optional<Fault> strike(const std::string& system, const std::string& request);

private:
    std::mutex mMutex;
    std::vector<Fault> mFaults;
};

} // namespace quarn::sim
