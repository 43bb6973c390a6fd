// A bare client, so that the simulator is judged without the providers' own.
#pragma once

#include "harness/lab.h"

#include <curl/curl.h>
#include <pugixml.hpp>

namespace quarn::test {

// What came of one request. The parts are independent: a transfer can fail with a status of 200
// and part of a body, and the status stays 0 if no response arrived.
struct Exchange {
    CURLcode outcome = CURLE_OK;
    long status = 0;
    std::string body;

    /// The texts of the elements or attributes that an XPath selects.
    Names select(const std::string& xpath) const
    {
        // Parsed anew on each call, from the body as received. An empty body does not parse
        // either, so it too gives the ill-formed mark and not an empty list.
        pugi::xml_document document;
        if (!document.load_string(body.c_str()))
            return {"(ill-formed)"};
        Names texts;
        for (const pugi::xpath_node& found : document.select_nodes(xpath.c_str()))
            texts.emplace_back(found.attribute() ? found.attribute().value() : found.node().text().get());
        return texts;
    }

    /// The errno, or "passed".
    std::string verdict() const
    {
        // Each results element yields its errno if it has one, else its status. A body that does
        // not parse passes its mark on as the verdict.
        const Names found = select("//results/@errno | //results[not(@errno)]/@status");
        return found.empty() ? "(none)" : found.front();
    }
};

class Client {
public:
    Client(const Lab& lab, const std::string& system)
    {
        set(CURLOPT_URL, lab.url(system).c_str());
        set(CURLOPT_PROXY, "");
        set(CURLOPT_CAINFO, lab.caFile().c_str());
        set(CURLOPT_USERNAME, lab.user(system).c_str());
        set(CURLOPT_PASSWORD, lab.password(system).c_str());
        set(CURLOPT_WRITEFUNCTION, append);
    }

    // curl_easy_setopt() is variadic and checks no types, so a value must already have the type
    // that the option expects. Taking it by value turns arrays and functions into pointers.
    template <typename Value>
    void set(CURLoption option, Value value)
    {
        curl_easy_setopt(mCurl.get(), option, value);
    }

    // The arguments go into the body as they are, so the caller escapes them, or leaves them
    // ill-formed on purpose.
    Exchange send(const std::string& request, const std::string& arguments = "")
    {
        const std::string body =
            "<kuri version='1'><" + request + ">" + arguments + "</" + request + "></kuri>";
        // curl writes into this object while the request runs. The next call sets a new address
        // before it performs.
        Exchange exchange;
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
        set(CURLOPT_WRITEDATA, &exchange.body);
        exchange.outcome = curl_easy_perform(mCurl.get());
        curl_easy_getinfo(mCurl.get(), CURLINFO_RESPONSE_CODE, &exchange.status);
        return exchange;
    }

private:
    // curl takes any result other than the number of bytes given as a failure and ends the
    // transfer.
    static size_t append(char* data, size_t, size_t size, void* body)
    {
        static_cast<std::string*>(body)->append(data, size);
        return size;
    }

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> mCurl{curl_easy_init(), curl_easy_cleanup};
};

} // namespace quarn::test
