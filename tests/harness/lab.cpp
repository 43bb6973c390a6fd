/*
 * Runs a simulator of storage systems as a child process and lets a test inspect, change and
 * disturb it. An operation becomes a JSON order with a verb, which Simulator::call writes to the
 * child as one line, and one line comes back as the answer. The reply to the first order,
 * describe, is kept, so hosts, ports and credentials need no further exchange. While a Lab lives,
 * QUARN_CONFIG names the simulator's settings file, and afterwards it has its former value again.
 */
#include "lab.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as not set.
std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

fs::path prefix()
{
    // Without the variable, the prefix is the parent of the executable's directory: /x/bin/test
    // gives /x/bin/.. here.
    return variable("QUARN_TEST_PREFIX").value_or(fs::read_symlink("/proc/self/exe").parent_path() / "..");
}

class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& content) : mPath(fs::temp_directory_path() / "quarn-lab-XXXXXX")
    {
        // mkstemp replaces the X's in mPath itself, so path() and the destructor see the real
        // name.
        const int file = mkstemp(mPath.data());
        if (file < 0)
            throw std::system_error(errno, std::generic_category(), mPath);
        close(file);
        // The unnamed stream is closed at the end of this statement, so the content is in the file
        // before anyone asks for its path.
        std::ofstream(mPath) << content;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    ~TemporaryFile() { unlink(mPath.c_str()); }

    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

/// A process with whose standard input and output we exchange lines. It is expected to end with its input.
class Child {
public:
    explicit Child(Names arguments)
    {
        // These pointers lead into arguments, which must stay unchanged until the child has been
        // spawned.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        // Unlike a pipe, a socket can be written without risking SIGPIPE.
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::system_error(errno, std::generic_category(), "socketpair");
        mSocket = ends[0];

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // One end of the socket serves as both input and output of the child. The dup2 copies
        // survive the start of the program, while close-on-exec shuts the originals.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const int error = posix_spawn(&mProcess, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // If we kept the child's end open, recv would wait forever after the child's death instead
        // of reporting the end.
        close(ends[1]);
        if (error) {
            // The destructor will not run after this throw, and there is no process to wait for.
            close(mSocket);
            throw std::system_error(error, std::generic_category(), arguments[0]);
        }
    }
    Child(const Child&) = delete;

    // No signal is sent. The shutdown gives the child the end of its input, and waitpid then
    // blocks until it has exited, so no zombie is left.
    ~Child()
    {
        shutdown(mSocket, SHUT_RDWR); // a forked test may still hold a copy
        close(mSocket);
        TEMP_FAILURE_RETRY(waitpid(mProcess, nullptr, 0));
    }

    void writeLine(std::string line)
    {
        line += '\n';
        // send may take only a part: if 4 of 10 bytes went out, the next round sends the other 6.
        for (std::string_view rest = line; !rest.empty();)
            rest.remove_prefix(
                transferred(TEMP_FAILURE_RETRY(send(mSocket, rest.data(), rest.size(), MSG_NOSIGNAL))));
    }

    /// Only one line is ever under way.
    std::string readLine()
    {
        std::string line;
        char buffer[16384];
        // A long line comes in pieces, so 20000 bytes need at least two rounds with this buffer.
        // The newline stays on the result, where the JSON parser skips it as white space.
        while (!line.ends_with('\n'))
            line.append(buffer, transferred(TEMP_FAILURE_RETRY(recv(mSocket, buffer, sizeof buffer, 0))));
        return line;
    }

private:
    // Zero from recv means that the child closed its end, and a negative count is an error. Both
    // throw, which also keeps a negative count from turning into a huge size.
    static size_t transferred(ssize_t count)
    {
        if (count <= 0)
            throw std::runtime_error("quarn-sim has ended; its message is on the standard error");
        return static_cast<size_t>(count);
    }

    int mSocket = -1;
    pid_t mProcess = 0;
};

// Two systems without https give the lines "systems = 2" and "transport = 'http'" under
// [generate].
std::string toToml(const GeneratedLab& size)
{
    return "[generate]\nsystems = " + std::to_string(size.systems) +
           "\nvolumes = " + std::to_string(size.volumes) + "\nluns = " + std::to_string(size.luns) +
           "\nmapped = " + std::to_string(size.mapped) +
           "\ntransport = " + (size.https ? "'https'" : "'http'");
}

// Visits the kind of a fault and gives the part of the order that describes it; Lab::fail adds
// where and when it applies. The key "number" is shared: it holds the error number of a refusal,
// the status of an HTTP error or the count of a delay. A new kind of fault needs an overload here,
// or std::visit will not compile.
struct DescribeFault {
    Json operator()(const Refuse& how) const
    {
        return {{"how", "refuse"}, {"number", how.number}, {"text", how.reason}};
    }
    Json operator()(const HttpError& how) const { return {{"how", "http-error"}, {"number", how.status}}; }
    Json operator()(const Silent&) const { return {{"how", "silent"}}; }
    Json operator()(const Reply& how) const
    {
        // As numbers, since JSON carries no text that is not UTF-8.
        return {{"how", "reply"},
                {"bytes", std::vector<uint8_t>(how.results.begin(), how.results.end())},
                {"unannounced", how.unannounced}};
    }
    Json operator()(const DropMidReply&) const { return {{"how", "drop-mid-reply"}}; }
    Json operator()(const Close&) const { return {{"how", "close"}}; }
    Json operator()(const IllFormed&) const { return {{"how", "ill-formed"}}; }
    Json operator()(const MissingElements&) const { return {{"how", "missing-elements"}}; }
    Json operator()(const Delay& how) const { return {{"how", "delay"}, {"number", how.time.count()}}; }
};

// An absent value leaves the key out altogether, so the simulator can tell "not given" from a
// given value.
template <typename T>
void setIfGiven(Json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

} // namespace

class Lab::Simulator {
public:
    explicit Simulator(const std::string& labFile)
        : mChild({variable("QUARN_SIM").value_or(prefix() / "bin/quarn-sim"), "--control", labFile}),
          mDescription(call("describe")), mFormerSettings(variable("QUARN_CONFIG"))
    {
        // This needs the answer to describe, so the simulator is already up when the variable
        // changes.
        setenv("QUARN_CONFIG", fact("settings-file").c_str(), 1);
    }

    // The settings are restored first; the child is ended after this body, when mChild is
    // destroyed.
    ~Simulator()
    {
        if (mFormerSettings)
            setenv("QUARN_CONFIG", mFormerSettings->c_str(), 1);
        else
            unsetenv("QUARN_CONFIG");
    }

    // The lock covers both the writing and the reading, so threads that share a Lab each get the
    // answer to their own order. An answer with "error" becomes an exception, otherwise its
    // "result" is returned.
    Json call(const char* verb, Json order = Json::object())
    {
        order["verb"] = verb;
        const std::lock_guard lock(mMutex);
        // dump escapes line breaks within strings, so an order stays on one line.
        mChild.writeLine(order.dump());
        Json answer = Json::parse(mChild.readLine());
        if (answer.contains("error"))
            throw std::runtime_error("quarn-sim: " + answer["error"].get<std::string>());
        return std::move(answer["result"]);
    }

    std::string fact(const char* name) const { return mDescription.at(name); }
    const Json& systems() const { return mDescription.at("systems"); }

    // An unknown name throws, and so do host, port, url, user and password, which look systems up
    // here.
    const Json& system(const std::string& name) const
    {
        for (const Json& candidate : systems())
            if (candidate.at("name") == name)
                return candidate;
        throw std::runtime_error("The lab has no system " + name);
    }

private:
    // The order of the members matters: mDescription is initialised by call, which needs the mutex
    // and the child to exist already.
    std::mutex mMutex;
    Child mChild;
    const Json mDescription;
    const std::optional<std::string> mFormerSettings;
};

Lab::Lab() : mSimulator(std::make_unique<Simulator>(prefix() / "share/quarn/lab.toml")) {}

// The temporary file lasts until the end of this full expression. By then the Simulator's
// constructor has had its answer to describe, so the file is there throughout the simulator's
// start.
Lab::Lab(const LabText& text) : mSimulator(std::make_unique<Simulator>(TemporaryFile(text.toml).path())) {}

Lab::Lab(const GeneratedLab& size) : Lab(LabText{toToml(size)}) {}

Lab::~Lab() = default;

std::vector<RecordedRequest> Lab::requests() const
{
    std::vector<RecordedRequest> result;
    for (const Json& entry : mSimulator->call("requests")) {
        RecordedRequest request{entry.at("system"), entry.at("name"), {}};
        // Strings are taken without their quotes, and other values as JSON text: "vol" stays vol,
        // 5 becomes "5" and true becomes "true".
        for (const auto& [name, value] : entry.at("arguments").items())
            request.arguments[name] = value.is_string() ? value.get<std::string>() : value.dump();
        result.push_back(std::move(request));
    }
    return result;
}

Names Lab::requestNames() const
{
    Names names;
    for (const RecordedRequest& request : requests())
        names.push_back(request.name);
    return names;
}

int Lab::connections() const
{
    return mSimulator->call("connections");
}

void Lab::clearRequests()
{
    mSimulator->call("clear-requests");
}

void Lab::fail(const Fault& fault)
{
    // The kind of fault and its place are merged into one flat object: a Refuse yields how, number
    // and text, to which update adds system, request, skip and times.
    Json order = std::visit(DescribeFault{}, fault.how);
    order.update(
        {{"system", fault.system}, {"request", fault.request}, {"skip", fault.skip}, {"times", fault.times}});
    mSimulator->call("fail", order);
}

void Lab::heal()
{
    mSimulator->call("heal");
}

void Lab::hangUp()
{
    mSimulator->call("hang-up");
}

void Lab::reset()
{
    mSimulator->call("reset");
}

Json Lab::read(const std::string& system, const std::string& table) const
{
    // An empty match still sends the key, so both overloads give an order of the same shape.
    return read(system, table, Json::object());
}

Json Lab::read(const std::string& system, const std::string& table, const Json& match) const
{
    return mSimulator->call("read", {{"system", system}, {"table", table}, {"match", match}});
}

void Lab::update(const std::string& system, const std::string& table, const Json& match, const Json& changes)
{
    mSimulator->call("update",
                     {{"system", system}, {"table", table}, {"match", match}, {"changes", changes}});
}

void Lab::insert(const std::string& system, const std::string& table, const Json& record)
{
    mSimulator->call("insert", {{"system", system}, {"table", table}, {"record", record}});
}

void Lab::erase(const std::string& system, const std::string& table, const Json& match)
{
    mSimulator->call("erase", {{"system", system}, {"table", table}, {"match", match}});
}

void Lab::configure(const LabSettings& settings)
{
    // These keys are always sent, "timeouts" even as an empty object. The optional settings below
    // appear only if given: with just a connect timeout, "timeouts" holds the single key
    // "connect".
    Json order{{"wrong-password", settings.wrongPassword},
               {"unreachable", settings.unreachable},
               {"timeouts", Json::object()},
               {"verify-certificate", settings.verifyCertificate},
               {"extra", settings.extra}};
    setIfGiven(order, "systems", settings.systems);
    setIfGiven(order, "ca-file", settings.caFile);
    setIfGiven(order["timeouts"], "connect", settings.connectTimeout);
    setIfGiven(order["timeouts"], "request", settings.requestTimeout);
    setIfGiven(order["timeouts"], "hold_off", settings.holdOff);
    mSimulator->call("configure", order);
}

std::string Lab::settingsFile() const
{
    return mSimulator->fact("settings-file");
}

std::string Lab::stateDirectory() const
{
    return mSimulator->fact("state-directory");
}

std::string Lab::caFile() const
{
    return mSimulator->fact("ca-file");
}

Names Lab::systems() const
{
    Names names;
    for (const Json& system : mSimulator->systems())
        names.push_back(system.at("name"));
    return names;
}

std::string Lab::host(const std::string& system) const
{
    return mSimulator->system(system).at("host");
}

int Lab::port(const std::string& system) const
{
    return mSimulator->system(system).at("port");
}

std::string Lab::url(const std::string& system) const
{
    return mSimulator->system(system).at("url");
}

std::string Lab::user(const std::string& system) const
{
    return mSimulator->system(system).at("user");
}

std::string Lab::password(const std::string& system) const
{
    return mSimulator->system(system).at("password");
}

} // namespace quarn::test
