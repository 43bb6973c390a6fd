// HTTP exchanges with a storage system, over pooled connections.
#pragma once

#include "wbemquarni/filer.h"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

/// Where a storage system is and how to log in. The connections themselves are shared, and outlive this.
struct KURIServer {
    std::string host;
    unsigned port;
    bool https;
    std::string user;
    std::string password;
    std::exception_ptr snmpFailure; ///< For getSNMPFailure.

    /// Host and port, as in a URL.
    std::string address() const;
};

namespace quarn::storage {

KURIServer serverOf(const Filer* filer);

void startTransport();

enum class Effect { Reads, Changes };

/// The body of the reply. Throws a Failure whose text gives only the reason.
std::string post(const KURIServer& server, const std::string& body, Effect effect);
/// The same; null when the reply has the text of `earlier`, which is then neither copied nor compared again.
std::optional<std::string> post(const KURIServer& server, const std::string& body, Effect effect,
                                const std::string* earlier);

/// For facts that are asked for once per object: the answer of `ask`, reused for about a second. `until`, if
/// given, is when the answer stops being reused; the past if it is not kept.
std::string remembered(const KURIServer& server, const std::string& fact,
                       const std::function<std::string()>& ask,
                       std::chrono::steady_clock::time_point* until = nullptr);
/// Starts a new era, as every request that changes something does.
void forgetFacts(const KURIServer& server);

/// What was read from a storage system in an earlier era is out of date. New settings start one too.
uint64_t eraOf(const KURIServer& server);

} // namespace quarn::storage
