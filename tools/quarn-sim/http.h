#pragma once

#include "access.h"
#include "tls.h"

#include <chrono>
#include <functional>

namespace quarn::sim {

struct HttpReply {
    /// Anything short of the whole also ends the connection.
    enum class Sent { Whole, Half, Nothing };
    static constexpr std::chrono::milliseconds untilClientLeaves{-1};

    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    Sent sent = Sent::Whole;
    bool unannounced = false; ///< Without a Content-Length: the end of the connection ends it.
};

using PostHandler = std::function<HttpReply(const std::string& body)>;

/// Serves a connection until it ends, handing on the posts to the API that have the right login.
/// `tls` is null for plain HTTP.
void serveHttp(int socket, const TlsContext& tls, const Access& access, const PostHandler& handler);

} // namespace quarn::sim
