// The least that any client spends on a series of exchanges: libcurl, a kept-alive connection, and a parse.
#pragma once

#include "harness/lab.h"

#include <curl/curl.h>

#include <span>

namespace quarn::bench {

struct Exchange {
    std::string system;
    std::string body;
};

/// What the lab was asked since its requests were last cleared, ready to be sent again.
std::vector<Exchange> recordedExchanges(const test::Lab& lab);

class BareClient {
public:
    /// Without a time-out, a storage system that does not answer is an error. With one, it is given up.
    BareClient(const test::Lab& lab, std::chrono::milliseconds timeout);

    /// Throws for an exchange that does not pass.
    void replay(std::span<const Exchange> exchanges);

private:
    using Connection = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

    std::map<std::string, Connection> mBySystem;
    const bool mGivesUp;
};

} // namespace quarn::bench
