#include "wire.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <sstream>

namespace quarn::sim {
namespace {

constexpr int deepestArgument = 16;

std::vector<pugi::xml_node> elementsOf(pugi::xml_node parent)
{
    std::vector<pugi::xml_node> elements;
    for (const pugi::xml_node child : parent)
        if (child.type() == pugi::node_element)
            elements.push_back(child);
    return elements;
}

[[noreturn]] void refuseAsIllFormed(const std::string& problem)
{
    throw Refusal(errors::illFormedRequest, "Ill-formed request: " + problem);
}

Record readElements(pugi::xml_node parent, int depth)
{
    if (depth > deepestArgument)
        refuseAsIllFormed("nested too deeply");
    Record record = Record::object();
    for (const pugi::xml_node element : elementsOf(parent)) {
        Json value = readElements(element, depth + 1);
        if (value.empty())
            value = element.text().get();

        Json& slot = record[element.name()];
        if (slot.is_null())
            slot = std::move(value);
        else if (slot.is_array())
            slot.push_back(std::move(value));
        else
            slot = Json::array({std::move(slot), std::move(value)});
    }
    return record;
}

void removeValues(pugi::xml_node parent)
{
    for (const pugi::xml_node element : elementsOf(parent)) {
        if (elementsOf(element).empty())
            parent.remove_child(element);
        else
            removeValues(element);
    }
}

} // namespace

Request parseRequest(std::string_view body)
{
    pugi::xml_document document;
    const auto parsed = document.load_buffer(
        body.data(), body.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed)
        refuseAsIllFormed(parsed.description());
    const pugi::xml_node envelope = document.child("kuri");
    const auto requests = elementsOf(envelope);
    if (std::string_view(envelope.attribute("version").value()) != "1" || requests.size() != 1)
        refuseAsIllFormed("expected one request in a kuri element of version 1");
    return {requests.front().name(), readElements(requests.front(), 0)};
}

std::string escape(std::string_view plain)
{
    std::string escaped;
    for (const char c : plain) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else if (c == '\t' || c == '\n' || c == '\r') // a parser would normalise them
            escaped += fmt::format("&#{};", int{c});
        else
            escaped += c;
    }
    return escaped;
}

void appendElement(std::string& xml, const std::string& name, const Json& value)
{
    if (value.is_array()) {
        for (const Json& repetition : value)
            appendElement(xml, name, repetition);
    } else if (!value.is_null()) {
        xml.append("<").append(name).append(">");
        xml.append(value.is_object() ? toXml(value) : escape(toText(value)));
        xml.append("</").append(name).append(">");
    }
}

std::string toXml(const Record& elements)
{
    std::string xml;
    for (const auto& [name, value] : elements.items())
        appendElement(xml, name, value);
    return xml;
}

std::string passedReply(std::string_view results)
{
    constexpr std::string_view start = R"(<kuri version="1"><results status="passed">)";
    constexpr std::string_view end = "</results></kuri>";
    std::string reply;
    reply.reserve(start.size() + results.size() + end.size());
    reply.append(start).append(results).append(end);
    return reply;
}

std::string failedReply(const Refusal& refusal)
{
    return fmt::format(R"(<kuri version="1"><results status="failed" errno="{}" reason="{}"/></kuri>)",
                       refusal.number, escape(refusal.what()));
}

std::string withoutValues(const std::string& reply)
{
    pugi::xml_document document;
    document.load_string(reply.c_str());
    removeValues(document.child("kuri").child("results"));
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

} // namespace quarn::sim
