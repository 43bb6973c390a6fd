#include "settings/settings.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <linux/magic.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace quarn::settings {
namespace {

/// One table of the file. It notes which keys were asked for, so that a misspelt one is reported.
class Section {
public:
    Section(const toml::table& table, const std::string& file, std::string prefix)
        : mTable(table), mFile(file), mPrefix(std::move(prefix))
    {
    }

    bool has(const char* key) const { return mTable.contains(key); }

    std::string where(std::string_view key) const
    {
        const toml::node* node = mTable.get(key);
        const auto line = (node ? node->source() : mTable.source()).begin.line;
        return fmt::format("{}:{}: {}{}", mFile, line, mPrefix, key);
    }

    [[noreturn]] void fail(std::string_view key, std::string_view problem) const
    {
        throw Mistake(fmt::format("{}: {}", where(key), problem));
    }

    std::string text(const char* key, const std::string& fallback = {})
    {
        const toml::node* node = take(key);
        if (!node)
            return fallback;
        auto value = node->value_exact<std::string>().value_or("");
        if (value.empty())
            fail(key, "must be a text that is not empty");
        return value;
    }

    std::string requiredText(const char* key)
    {
        if (!has(key))
            fail(key, "is missing");
        return text(key);
    }

    /// A relative path is taken from the directory of the settings file.
    std::string path(const char* key, const std::string& fallback = {})
    {
        const std::string value = text(key, fallback);
        return value.empty() ? value : (std::filesystem::absolute(mFile).parent_path() / value).string();
    }

    bool flag(const char* key, bool fallback)
    {
        const toml::node* node = take(key);
        if (node && !node->is_boolean())
            fail(key, "must be true or false");
        return node ? node->value_or(fallback) : fallback;
    }

    unsigned port(const char* key, unsigned fallback)
    {
        const toml::node* node = take(key);
        const int64_t value = node ? node->value_exact<int64_t>().value_or(0) : fallback;
        if (value < 1 || value > 65535)
            fail(key, "must be a number from 1 to 65535");
        return static_cast<unsigned>(value);
    }

    std::chrono::milliseconds seconds(const char* key, std::chrono::milliseconds fallback)
    {
        const std::optional<double> value = number(key, "seconds", 86400);
        return value ? std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(*value))
                     : fallback;
    }

    size_t mebibytes(const char* key, size_t fallback)
    {
        const std::optional<double> value = number(key, "MiB", 4096);
        return value ? static_cast<size_t>(*value * (1 << 20)) : fallback;
    }

    Section section(const char* key)
    {
        static const toml::table none;
        const toml::node* node = take(key);
        if (node && !node->is_table())
            fail(key, fmt::format("must be a table, written [{}]", key));
        return {node ? *node->as_table() : none, mFile, fmt::format("{}.", key)};
    }

    std::vector<Section> sections(const char* key)
    {
        std::vector<Section> result;
        if (const toml::node* node = take(key)) {
            if (!node->is_array_of_tables())
                fail(key, fmt::format("must be a list of tables, written [[{}]]", key));
            for (const toml::node& element : *node->as_array())
                result.emplace_back(*element.as_table(), mFile, fmt::format("{}.", key));
        }
        return result;
    }

    void refuseOtherKeys() const
    {
        for (const auto& [key, value] : mTable)
            if (!mTaken.contains(key.str()))
                fail(key.str(), "is not a setting");
    }

private:
    /// From 0.001 to `largest`; nothing when the key is absent.
    std::optional<double> number(const char* key, const char* unit, int largest)
    {
        const toml::node* node = take(key);
        if (!node)
            return std::nullopt;
        const double value = node->value_or(0.0);
        if (!(value >= 0.001 && value <= largest))
            fail(key, fmt::format("must be a number of {} from 0.001 to {}", unit, largest));
        return value;
    }

    const toml::node* take(const char* key)
    {
        mTaken.insert(key);
        return mTable.get(key);
    }

    const toml::table& mTable;
    const std::string& mFile;
    std::string mPrefix;
    std::set<std::string_view> mTaken;
};

bool isHostCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':';
}

StorageSystem readSystem(Section& entry)
{
    StorageSystem system;
    system.host = entry.requiredText("host");
    if (!std::ranges::all_of(system.host, isHostCharacter))
        entry.fail("host", "must be a host name or an address");

    std::string derivedId = system.host;
    std::ranges::replace(derivedId, ':', '-');
    system.id = entry.text("id", derivedId);
    if (system.id.find(':') != std::string::npos)
        entry.fail("id", "must not contain a colon");

    const std::string transport = entry.text("transport", "https");
    if (transport != "http" && transport != "https")
        entry.fail("transport", "must be \"http\" or \"https\"");
    system.https = transport == "https";
    system.port = entry.port("port", system.https ? 443 : 80);
    system.verifyCertificate = entry.flag("verify_certificate", true);

    system.user = entry.requiredText("user");
    if (entry.has("password"))
        entry.fail("password", "is not a setting: use password_file or password_env");
    system.passwordFile = entry.path("password_file");
    system.passwordVariable = entry.text("password_env");
    if (system.passwordFile.empty() == system.passwordVariable.empty())
        entry.fail("password_file", "give either password_file or password_env");
    system.passwordOrigin = entry.where(system.passwordFile.empty() ? "password_env" : "password_file");

    entry.refuseOtherKeys();
    return system;
}

toml::table parse(const std::string& file)
{
    try {
        return toml::parse_file(file);
    } catch (const toml::parse_error& error) {
        // The parser quotes what it saw, and that may be a password written into the file by mistake.
        const std::string_view description = error.description();
        throw Mistake(fmt::format("{}:{}: {}", file, error.source().begin.line,
                                  description.substr(0, description.find(", saw"))));
    }
}

Settings read(const std::string& file)
{
    const toml::table document = parse(file);
    Section top(document, file, "");
    Settings settings;
    settings.caFile = top.path("ca_file");
    settings.stateDirectory = top.path("state_directory", settings.stateDirectory);

    Section namespaces = top.section("namespaces");
    settings.productNamespace = namespaces.text("product", settings.productNamespace);
    settings.interopNamespace = namespaces.text("interop", settings.interopNamespace);
    namespaces.refuseOtherKeys();

    Section timeouts = top.section("timeouts");
    settings.connectTimeout = timeouts.seconds("connect", settings.connectTimeout);
    settings.requestTimeout = timeouts.seconds("request", settings.requestTimeout);
    settings.holdOff = timeouts.seconds("hold_off", settings.holdOff);
    timeouts.refuseOtherKeys();

    Section jobs = top.section("jobs");
    settings.jobPoll = jobs.seconds("poll", settings.jobPoll);
    settings.jobLifetime = jobs.seconds("lifetime", settings.jobLifetime);
    jobs.refuseOtherKeys();

    Section cache = top.section("cache");
    settings.cacheRefresh = cache.seconds("refresh", settings.cacheRefresh);
    cache.refuseOtherKeys();

    Section limits = top.section("limits");
    settings.replyLimit = limits.mebibytes("reply", settings.replyLimit);
    limits.refuseOtherKeys();

    for (Section& entry : top.sections("system")) {
        StorageSystem system = readSystem(entry);
        for (const StorageSystem& other : settings.systems)
            if (strcasecmp(other.id.c_str(), system.id.c_str()) == 0)
                entry.fail("id", fmt::format("\"{}\" already names another storage system", system.id));
        settings.systems.push_back(std::move(system));
    }
    top.refuseOtherKeys();
    return settings;
}

/// A file as it stands. A change to it changes its version, unless it comes in the same tick of the file
/// system's clock as the change before it.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    /// Whether its last change is too old for another to come in the same tick. Until it is, a reading of the
    /// file cannot be known to be its latest by its version.
    bool settled = false;

    bool operator==(const FileVersion& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

/// None unless it is a file that can be looked at; errno then says why, or is 0 for what is not a file.
std::optional<FileVersion> versionOf(const char* file)
{
    struct stat status {};
    errno = 0;
    if (stat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A second is longer than the tick of any file system's clock.
    const bool settled = status.st_ctim.tv_sec + 1 < now.tv_sec;
    return FileVersion{status.st_dev, status.st_ino, status.st_size, status.st_ctim, settled};
}

FileVersion settingsVersionOf(const std::string& file)
{
    if (std::optional<FileVersion> version = versionOf(file.c_str()))
        return *version;
    if (errno == 0)
        throw Mistake(fmt::format("{}: cannot read the settings: not a file", file));
    throw Mistake(
        fmt::format("{}: cannot read the settings: {}", file, std::generic_category().message(errno)));
}

/// Whether what the system says of a file there is how the file stands. A network file system may answer
/// from what it learnt some seconds before, where opening the file asks its server.
bool isLocal(const char* file)
{
    struct statfs status {};
    if (statfs(file, &status) != 0)
        return false;
    switch (static_cast<uint32_t>(status.f_type)) {
    case EXT4_SUPER_MAGIC: // And ext2 and ext3.
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Read without a stream's locale and buffers.
std::string readPassword(const std::string& name, const std::string& origin)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
    std::string line;
    bool any = false;
    for (char chunk[256]; file;) {
        const size_t read = std::fread(chunk, 1, sizeof chunk, file.get());
        if (read == 0)
            break;
        any = true;
        const std::string_view part(chunk, read);
        const size_t end = part.find('\n');
        line.append(part.substr(0, end));
        if (end != part.npos)
            break;
    }
    if (!any)
        throw Mistake(fmt::format("{}: cannot read a password from {}", origin, name));
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

} // namespace

std::string StorageSystem::password() const
{
    if (!passwordVariable.empty()) {
        const char* value = std::getenv(passwordVariable.c_str());
        if (!value)
            throw Mistake(fmt::format("{}: the variable {} is not set", passwordOrigin, passwordVariable));
        return value;
    }
    // Asked for by every request that reaches the storage system. The file is read again when its version
    // changed, and while its version could not show a change.
    struct Known {
        FileVersion version;
        std::string password;
    };
    struct Passwords {
        std::mutex mutex;
        std::map<std::string, Known, std::less<>> known;
    };
    // Never destroyed: the host's threads may still be here while the process exits.
    static Passwords& passwords = *new Passwords;

    std::optional<FileVersion> version = versionOf(passwordFile.c_str());
    if (version && !isLocal(passwordFile.c_str()))
        version.reset();
    if (version && version->settled) {
        const std::lock_guard lock(passwords.mutex);
        if (const auto at = passwords.known.find(passwordFile);
            at != passwords.known.end() && at->second.version == *version)
            return at->second.password;
    }
    std::string password = readPassword(passwordFile, passwordOrigin);
    const std::lock_guard lock(passwords.mutex);
    if (version && version->settled)
        passwords.known.insert_or_assign(passwordFile, Known{*version, password});
    else
        passwords.known.erase(passwordFile);
    return password;
}

std::string fileName()
{
    const char* name = std::getenv("QUARN_CONFIG");
    return name && *name ? name : "/etc/quarn/smis.toml";
}

std::shared_ptr<const Settings> current()
{
    struct Loaded {
        std::mutex mutex;
        std::string file;
        FileVersion version;
        std::shared_ptr<const Settings> settings;
    };
    // Never destroyed: the host's threads may still be here while the process exits.
    static Loaded& loaded = *new Loaded;

    const std::string file = fileName();
    const FileVersion version = settingsVersionOf(file);
    const std::lock_guard lock(loaded.mutex);
    if (!loaded.settings || version != loaded.version || file != loaded.file) {
        loaded.settings = std::make_shared<const Settings>(read(file));
        loaded.version = version;
        loaded.file = file;
    }
    return loaded.settings;
}

std::shared_ptr<const Settings> currentOrDefault()
{
    try {
        return current();
    } catch (const Mistake&) {
        return std::make_shared<const Settings>();
    }
}

} // namespace quarn::settings
