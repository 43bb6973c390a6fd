#pragma once

#include <cstdint>
#include <string>

namespace quarn::sim {

constexpr const char* apiPath = "/api/kuri";

/// How a client reaches a storage system.
struct Access {
    std::string name;
    std::string host = "127.0.0.1";
    uint16_t port = 0; ///< 0 in a lab: any free one.
    bool https = false;
    std::string user = "smis";
    std::string password; ///< Empty in a lab: a random one.

    std::string transport() const { return https ? "https" : "http"; }
    std::string url() const { return transport() + "://" + host + ":" + std::to_string(port) + apiPath; }
};

} // namespace quarn::sim
