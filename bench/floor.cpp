/*
 * Turns the requests that the lab recorded back into XML and posts them again with bare libcurl
 * handles. The bodies are built by `recordedExchanges` ahead of the replay, so that replaying
 * costs only the transfer and one parse of each reply. A client keeps one handle for each system,
 * which lets libcurl reuse the connection, and so it must not be used by two threads at once.
 */
#include "floor.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <sstream>

namespace quarn::bench {
namespace {

using test::Json;

// An array becomes one element for each entry, all with the same name, and an empty array adds
// nothing. An object becomes an element with its members nested inside.
void addElement(pugi::xml_node parent, const std::string& name, const Json& value)
{
    if (value.is_array()) {
        for (const Json& repetition : value)
            addElement(parent, name, repetition);
        return;
    }
    pugi::xml_node element = parent.append_child(name.c_str());
    if (value.is_string())
        element.text() = value.get_ref<const std::string&>().c_str();
    else
        for (const auto& [childName, child] : value.items())
            addElement(element, childName, child);
}

std::string bodyOf(const test::RecordedRequest& request)
{
    pugi::xml_document document;
    pugi::xml_node envelope = document.append_child("kuri");
    envelope.append_attribute("version") = "1";
    const pugi::xml_node element = envelope.append_child(request.name.c_str());
    // Only text that opens like an object or an array is parsed. A plain 100 stays a string and is
    // written as it stands.
    for (const auto& [name, text] : request.arguments)
        addElement(element, name,
                   text.starts_with('{') || text.starts_with('[') ? Json::parse(text) : Json(text));
    std::ostringstream body;
    document.save(body, "", pugi::format_raw | pugi::format_no_declaration);
    return body.str();
}

// libcurl may deliver one reply in several pieces, so each is appended. Returning any other number
// than `size` would abort the transfer.
size_t receive(char* data, size_t, size_t size, void* reply)
{
    static_cast<std::string*>(reply)->append(data, size);
    return size;
}

// Parses in place, which overwrites the reply. Missing nodes read as an empty status, so a reply
// that is not the expected XML counts as not passed.
bool hasPassed(std::string& reply)
{
    pugi::xml_document document;
    document.load_buffer_inplace(reply.data(), reply.size(), pugi::parse_default | pugi::parse_embed_pcdata,
                                 pugi::encoding_utf8);
    return std::string_view(document.child("kuri").child("results").attribute("status").value()) == "passed";
}

} // namespace

std::vector<Exchange> recordedExchanges(const test::Lab& lab)
{
    std::vector<Exchange> exchanges;
    for (const test::RecordedRequest& request : lab.requests())
        exchanges.push_back({request.system, bodyOf(request)});
    return exchanges;
}

BareClient::BareClient(const test::Lab& lab, std::chrono::milliseconds timeout)
    : mGivesUp(timeout.count() != 0)
{
    for (const std::string& system : lab.systems()) {
        CURL* curl = mBySystem.try_emplace(system, curl_easy_init(), curl_easy_cleanup).first->second.get();
        curl_easy_setopt(curl, CURLOPT_URL, lab.url(system).c_str());
        curl_easy_setopt(curl, CURLOPT_USERNAME, lab.user(system).c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, lab.password(system).c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, lab.caFile().c_str());
        // An empty string turns off any proxy, even one set in the environment.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        // Keeps libcurl from using signals for time-outs, as clients run on several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    }
}

void BareClient::replay(std::span<const Exchange> exchanges)
{
    for (const Exchange& exchange : exchanges) {
        CURL* curl = mBySystem.at(exchange.system).get();
        std::string reply;
        // libcurl does not copy the body, which has to stay in place until the transfer is over.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.body.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        const CURLcode code = curl_easy_perform(curl);
        if (code == CURLE_OPERATION_TIMEDOUT && mGivesUp)
            continue;
        if (code != CURLE_OK || !hasPassed(reply))
            throw std::runtime_error("The replay of " + exchange.body +
                                     " failed: " + curl_easy_strerror(code));
    }
}

} // namespace quarn::bench
