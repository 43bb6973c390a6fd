/*
 * Lets a test steer a running simulator with lines of JSON. followOrders reads an order, follow
 * picks the helper for its verb, and the helpers act on the simulator's stations, tables, journal,
 * faults and workspace. An order is answered before the next is read, so answers come in the order
 * of the requests. An exception becomes an error answer, and the session goes on after a bad
 * order.
 */
#include "control.h"

#include "simulator.h"

#include <istream>
#include <ostream>

namespace quarn::sim {
namespace {

Json describe(const Simulator& simulator)
{
    // Starts as an array, so that a simulator without systems gives [] and not null.
    Json systems = Json::array();
    for (const Access& system : simulator.systems())
        systems.push_back({{"name", system.name},
                           {"host", system.host},
                           {"port", system.port},
                           {"url", system.url()},
                           {"user", system.user},
                           {"password", system.password}});
    const Workspace& workspace = simulator.workspace();
    return {{"systems", systems},
            {"settings-file", workspace.settingsFile()},
            {"state-directory", workspace.stateDirectory()},
            {"ca-file", workspace.caFile()}};
}

void addFault(Simulator& simulator, const Json& order)
{
    using enum Fault::How;
    // Built once, at the first call. An unknown "how" makes the lookup below throw, before any
    // fault is added.
    static const std::map<std::string, Fault::How> kinds{
        {"refuse", Refuse},
        {"http-error", HttpError},
        {"silent", Silent},
        {"reply", Reply},
        {"drop-mid-reply", DropMidReply},
        {"close", Close},
        {"ill-formed", IllFormed},
        {"missing-elements", MissingElements},
        {"delay", Delay},
    };
    Fault fault{.system = text(order, "system"),
                .request = text(order, "request"),
                .skip = order.value("skip", 0),
                .times = order.value("times", -1),
                .how = kinds.at(text(order, "how")),
                .number = order.value("number", 0),
                .text = text(order, "text"),
                .unannounced = order.value("unannounced", false)};
    // Bytes arrive as numbers, since a JSON string cannot carry arbitrary ones. They are appended
    // to the text: [255, 0] adds two bytes, and the zero does not end the string.
    for (const Json& byte : order.value("bytes", Json::array()))
        fault.text += static_cast<char>(byte.get<int>());
    if (!fault.system.empty())
        simulator.station(fault.system); // a misspelt name would never strike
    simulator.faults().add(std::move(fault));
}

void configure(Simulator& simulator, const Json& order)
{
    // Without "systems" the settings cover every system. With it they cover just those named, in
    // that order, and an empty list leaves none.
    std::vector<Access> systems = simulator.systems();
    if (order.contains("systems")) {
        systems.clear();
        for (const Json& name : order.at("systems"))
            systems.push_back(simulator.station(name).access());
    }
    SettingsOptions options;
    // These five must be in the order, since at throws for a missing key, whereas "ca-file" may be
    // left out.
    order.at("wrong-password").get_to(options.wrongPassword);
    order.at("unreachable").get_to(options.unreachable);
    order.at("timeouts").get_to(options.timeouts);
    order.at("verify-certificate").get_to(options.verifyCertificate);
    order.at("extra").get_to(options.extra);
    if (order.contains("ca-file"))
        options.caFile = text(order, "ca-file");
    // Written last, so that an order refused above leaves the settings as they were.
    simulator.workspace().writeSettings(systems, options);
}

/// Catches {"path", "x"} written for {{"path", "x"}}.
const Record& recordIn(const Json& order, const std::string& name)
{
    // The result refers into the order and must not outlive it. In C++ the first form makes an
    // array of two strings, the second an object. Null passes, because that is what a
    // default-constructed Json is.
    const Json& record = order.at(name);
    if (!record.is_object() && !record.is_null())
        throw std::runtime_error("The " + name + " must be an object, not " + record.dump());
    return record;
}

Json readTable(Simulator& simulator, const Json& order)
{
    const Record& match = recordIn(order, "match");
    Json records = Json::array();
    // Matching records are copied inside the callback, so the answer does not depend on the tables
    // once the read is over.
    simulator.station(text(order, "system")).system().read([&](const Tables& tables) {
        for (const Record& record : tables[text(order, "table")].records())
            if (matches(record, match))
                records.push_back(record);
    });
    return records;
}

void changeTable(Simulator& simulator, const std::string& verb, const Json& order)
{
    simulator.station(text(order, "system")).system().change([&](Tables& tables) {
        Table& table = tables[text(order, "table")];
        // An insert has no "match", so it is finished before that key is asked for.
        if (verb == "insert") {
            table.insert(recordIn(order, "record"));
            return;
        }
        const Record& match = recordIn(order, "match");
        // Only "erase" and "update" get this far, as follow admits no other verbs here; whatever
        // is not "erase" is treated as an update.
        const size_t count =
            verb == "erase" ? table.erase(match) : table.update(match, recordIn(order, "changes"));
        // Matching nothing is an error, so that a mistake in a test's "match" shows at once and
        // not as a puzzling result later.
        if (count == 0)
            throw std::runtime_error("Nothing in " + table.schema().name + " matches " + match.dump());
    });
}

/// Puts every table back as the lab file had it, and forgets the requests and the faults.
void reset(Simulator& simulator, const std::string& labText, const std::string& labFile)
{
    // The text is parsed again for every reset, so the tables can be moved out and need not be
    // copied. Each system is restored in a change of its own, one after the other.
    for (LabSystem& lab : readLab(labText, labFile))
        simulator.station(lab.access.name).system().change([&](Tables& tables) {
            tables = std::move(lab.tables);
        });
    simulator.journal().clear();
    simulator.faults().clear();
}

Json follow(Simulator& simulator, const Json& order, const std::string& labText, const std::string& labFile)
{
    // Verbs that ask for something return directly with their result. The others fall through to
    // the chain below.
    const std::string verb = text(order, "verb");
    if (verb == "describe")
        return describe(simulator);
    if (verb == "requests")
        return simulator.journal().requests();
    if (verb == "connections")
        return simulator.journal().connections();
    if (verb == "read")
        return readTable(simulator, order);

    if (verb == "insert" || verb == "update" || verb == "erase")
        changeTable(simulator, verb, order);
    else if (verb == "clear-requests")
        simulator.journal().clear();
    else if (verb == "fail")
        addFault(simulator, order);
    else if (verb == "heal")
        simulator.faults().clear();
    else if (verb == "hang-up")
        simulator.hangUp();
    else if (verb == "configure")
        configure(simulator, order);
    else if (verb == "reset")
        reset(simulator, labText, labFile);
    else
        throw std::runtime_error("Unknown verb: " + verb);
    // Reached by the verbs that only act, which are thus answered with {"result": null}.
    return nullptr;
}

} // namespace

void followOrders(Simulator& simulator, const std::string& labText, const std::string& labFile,
                  std::istream& in, std::ostream& out)
{
    // Switched on before the first order is read, for the sake of the "requests" verb.
    simulator.journal().keepRequests();
    // A blank line is not skipped: it fails to parse and gets an error answer, which keeps to one
    // answer a line. Each answer is flushed, since the client may be waiting for it before it
    // sends more.
    for (std::string line; std::getline(in, line);) {
        Json answer;
        try {
            answer["result"] = follow(simulator, Json::parse(line), labText, labFile);
        } catch (const std::exception& error) {
            // Replaces the whole answer, so it holds either a result or an error and not both.
            answer = {{"error", error.what()}};
        }
        // A client may have sent arguments that are not UTF-8.
        out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    }
}

} // namespace quarn::sim
