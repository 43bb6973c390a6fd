#pragma once

#include "access.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace quarn::sim {

/// Ways in which a test wants the settings to differ from good ones.
struct SettingsOptions {
    std::set<std::string> wrongPassword;
    std::set<std::string> unreachable;
    std::map<std::string, double> timeouts;
    bool verifyCertificate = true;
    std::optional<std::string> caFile; ///< Empty: none.
    std::string extra;
};

/// A private temporary directory with the settings, passwords and state of providers that manage the lab.
class Workspace {
public:
    Workspace();
    Workspace(const Workspace&) = delete;
    ~Workspace();

    std::string settingsFile() const { return mDirectory / "smis.toml"; }
    std::string stateDirectory() const { return mDirectory / "state"; }
    std::string caFile() const { return mDirectory / "ca.pem"; }

    void writeCaFile(const std::string& pem) const;
    void writeSettings(const std::vector<Access>& systems, const SettingsOptions& options = {}) const;

private:
    std::string systemEntry(const Access& system, const SettingsOptions& options) const;

    std::filesystem::path mDirectory;
};

} // namespace quarn::sim
