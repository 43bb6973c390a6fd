// Simulated storage systems for the length of a test.
#pragma once

// Tests that read or change tables include <nlohmann/json.hpp> themselves; the others are spared it.
#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quarn::test {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

// Faults that keep the request from being carried out.
struct Refuse {
    int number = 13115;
    std::string reason = "Refused by the test";
};
struct HttpError {
    int status = 500;
};
struct Silent {}; ///< No answer until the client gives up.
struct Reply {
    std::string results;      ///< The XML inside a passed <results>.
    bool unannounced = false; ///< Sent without announcing its length.
};

// Faults that strike after it was carried out.
struct DropMidReply {};
struct Close {}; ///< The connection ends without a reply.
struct IllFormed {};
struct MissingElements {}; ///< Passed, but without any element that holds a value.
struct Delay {
    std::chrono::milliseconds time;
};

struct Fault {
    static constexpr int forever = -1;

    std::string system;  ///< Empty: any.
    std::string request; ///< Empty: any.
    int skip = 0;        ///< So many matching requests pass first.
    int times = forever;
    std::variant<Refuse, HttpError, Silent, Reply, DropMidReply, Close, IllFormed, MissingElements, Delay>
        how;
};

struct RecordedRequest {
    std::string system;
    std::string name;
    std::map<std::string, std::string> arguments; ///< A nested or repeated argument is JSON text.
};

/// How the settings differ from those that simply manage the whole lab.
struct LabSettings {
    std::optional<Names> systems; ///< Those managed, in this order.
    Names wrongPassword;          ///< Systems that will refuse the login.
    Names unreachable;            ///< Systems given a port where nothing listens.
    std::optional<double> connectTimeout, requestTimeout, holdOff; ///< Seconds.
    bool verifyCertificate = true;
    std::optional<std::string> caFile; ///< Empty: none, so the lab's certificates are not trusted.
    std::string extra;                 ///< More TOML: top-level keys, then tables.
};

struct LabText {
    std::string toml;
};

/// Systems "system1"..., each with the volumes "vol0"... in "aggr0", the LUNs "/vol/vol<i % volumes>/lun<i>",
/// and the FC group "hosts", to which the first LUNs are mapped.
struct GeneratedLab {
    int systems = 1;
    int volumes = 1;
    int luns = 0;
    int mapped = 0;
    bool https = false;
};

/// Runs quarn-sim and points QUARN_CONFIG at fresh settings and state that manage its systems.
/// Any thread may call it. A call that the simulator can't follow throws std::runtime_error.
class Lab {
public:
    Lab(); ///< examples/lab.toml
    explicit Lab(const LabText& text);
    explicit Lab(const GeneratedLab& size);
    ~Lab();

    /// The requests that got past the login since the start or clearRequests(), oldest first.
    std::vector<RecordedRequest> requests() const;
    Names requestNames() const;
    /// The connections accepted in the same period.
    int connections() const;
    void clearRequests();

    /// Of several faults that are due, the one given first strikes.
    void fail(const Fault& fault);
    void heal();
    /// Ends every open connection, as a storage system does with idle ones.
    void hangUp();
    /// Puts every table back as the lab file has it, and forgets the requests and the faults, as a new lab
    /// would, for less. The settings and the state directory stay.
    void reset();

    // Tables are as the lab file has them, defaults filled in. `match` is an object of elements that a record
    // must have, such as {{"path", "/vol/db/data"}}. A change or an erasure that matches nothing throws.
    Json read(const std::string& system, const std::string& table) const;
    Json read(const std::string& system, const std::string& table, const Json& match) const;
    /// A null in `changes` removes the element.
    void update(const std::string& system, const std::string& table, const Json& match, const Json& changes);
    void insert(const std::string& system, const std::string& table, const Json& record);
    void erase(const std::string& system, const std::string& table, const Json& match);

    /// Replaces the settings file in one step. Earlier calls leave no trace.
    void configure(const LabSettings& settings);

    std::string settingsFile() const;
    std::string stateDirectory() const;
    std::string caFile() const;

    Names systems() const;
    std::string host(const std::string& system) const;
    int port(const std::string& system) const;
    std::string url(const std::string& system) const; ///< Where requests are posted.
    std::string user(const std::string& system) const;
    std::string password(const std::string& system) const;

private:
    class Simulator;
    std::unique_ptr<Simulator> mSimulator;
};

} // namespace quarn::test
