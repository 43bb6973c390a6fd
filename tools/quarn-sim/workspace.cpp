#include "workspace.h"

#include <fmt/core.h>

#include <cstdlib>
#include <fstream>

namespace quarn::sim {
namespace {

namespace fs = std::filesystem;

/// Privileged and long out of use, so nothing listens there.
constexpr uint16_t deadPort = 1;

/// A reader sees the old content or the new, never a part.
void replaceFile(const std::string& path, const std::string& content)
{
    const std::string draft = path + ".new";
    std::ofstream out(draft);
    out << content;
    out.close();
    if (!out)
        throw std::runtime_error("Cannot write " + draft);
    fs::rename(draft, path);
}

std::string tomlString(const std::string& plain)
{
    std::string result = "\"";
    for (const char c : plain) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + '"';
}

} // namespace

Workspace::Workspace()
{
    std::string name = fs::absolute(fs::temp_directory_path()) / "quarn-sim-XXXXXX";
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), name);
    mDirectory = name;
    fs::create_directory(stateDirectory());
}

Workspace::~Workspace()
{
    std::error_code ignored;
    fs::remove_all(mDirectory, ignored);
}

void Workspace::writeCaFile(const std::string& pem) const
{
    replaceFile(caFile(), pem);
}

std::string Workspace::systemEntry(const Access& system, const SettingsOptions& options) const
{
    const bool wrong = options.wrongPassword.contains(system.name);
    const std::string passwordFile = mDirectory / (system.name + (wrong ? ".wrong-password" : ".password"));
    if (!fs::exists(passwordFile))
        replaceFile(passwordFile, (wrong ? "wrong-" : "") + system.password + "\n");

    return fmt::format(
        "\n[[system]]\nid = {}\nhost = {}\nport = {}\ntransport = {}\nverify_certificate = {}\n"
        "user = {}\npassword_file = {}\n",
        tomlString(system.name), tomlString(system.host),
        options.unreachable.contains(system.name) ? deadPort : system.port, tomlString(system.transport()),
        options.verifyCertificate, tomlString(system.user), tomlString(passwordFile));
}

void Workspace::writeSettings(const std::vector<Access>& systems, const SettingsOptions& options) const
{
    std::string settings = fmt::format("state_directory = {}\n", tomlString(stateDirectory()));
    if (const std::string authority = options.caFile.value_or(caFile()); !authority.empty())
        settings += fmt::format("ca_file = {}\n", tomlString(authority));
    if (!options.extra.empty())
        settings += options.extra + "\n";
    if (!options.timeouts.empty())
        settings += "\n[timeouts]\n";
    for (const auto& [name, seconds] : options.timeouts)
        settings += fmt::format("{} = {}\n", name, seconds);
    for (const Access& system : systems)
        settings += systemEntry(system, options);
    replaceFile(settingsFile(), settings);
}

} // namespace quarn::sim
