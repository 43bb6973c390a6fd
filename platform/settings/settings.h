// The settings file, as the two companion libraries and the command line read it. See docs/settings.md.
#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarn::settings {

/// A mistake in the settings. The text starts with file, line and key.
struct Mistake : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StorageSystem {
    std::string id; ///< What the system is called in keys: unique, and without a colon.
    std::string host;
    unsigned port = 0;
    bool https = true;
    bool verifyCertificate = true;
    std::string user;
    std::string passwordFile;
    std::string passwordVariable;
    std::string passwordOrigin; ///< File, line and key that name the password's place.

    /// Taken from its file as the file stands at each use, so that a password can be changed without
    /// touching the settings.
    std::string password() const;
};

struct Settings {
    std::vector<StorageSystem> systems;
    std::string caFile;
    std::string stateDirectory = "/var/lib/quarn";
    std::string productNamespace = QUARN_PRODUCT_NAMESPACE;
    std::string interopNamespace = QUARN_INTEROP_NAMESPACE;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds requestTimeout{30000};
    std::chrono::milliseconds holdOff{5000}; ///< How long a system that timed out fails without being asked.
    std::chrono::milliseconds jobPoll{5000};
    std::chrono::milliseconds jobLifetime{3600000};
    std::chrono::milliseconds cacheRefresh{60000};
    size_t replyLimit = size_t{64} << 20; ///< Bytes. A larger reply fails its exchange.
};

/// $QUARN_CONFIG, else /etc/quarn/smis.toml.
std::string fileName();

/// The settings in force: the same object until the file changes. Throws Mistake.
std::shared_ptr<const Settings> current();
/// For work that goes on while the file has a mistake.
std::shared_ptr<const Settings> currentOrDefault();

} // namespace quarn::settings
