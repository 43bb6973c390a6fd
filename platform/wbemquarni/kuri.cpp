#include "wbemquarni/kuri.h"

#include "exchange.h"
#include "record.h"
#include "text.h"

using namespace quarn::storage;

struct KURIIterator {
    const KURIElement* parent;
    size_t next;
};

namespace {

constexpr int maxDepth = 32;

KURIElement copyOf(const Node& node, int depth)
{
    if (depth > maxDepth)
        node.fail("the reply is nested too deeply");
    KURIElement element{node.name(), node.ownText()};
    for (const Node& child : node.children())
        element.children.push_back(copyOf(child, depth + 1));
    return element;
}

KURIElement replyTo(const KURIServer& server, const KURIElement& request)
{
    try {
        const auto reply = exchange(server, request);
        KURIElement results = copyOf(reply->results(), 0);
        results.passed = true;
        return results;
    } catch (const Failure& failure) {
        return {.name = "results", .text = failure.what(), .errorNumber = failure.number};
    } catch (const std::runtime_error& error) {
        return {.name = "results", .text = error.what(), .errorNumber = Failure::notAnAnswer};
    }
}

} // namespace

KURIServer* _createServerInfo(const char* host, const char* user, const char* password, mxDevice,
                              protocolType transport, unsigned port, const char*, int)
{
    if (!host || !user || !password)
        return nullptr;
    return reporting(nullptr, [&] {
        return new KURIServer{host, port, transport == MX_HTTPS, user, password};
    });
}

void destroyServerInfo(KURIServer* server)
{
    delete server;
}

KURIElement* _createElement(const char* name)
{
    return name ? reporting(nullptr, [&] { return new KURIElement{name}; }) : nullptr;
}

int addStringElement(KURIElement* parent, const char* name, const char* value)
{
    return parent && name && value && reporting(nullptr, [&] {
               parent->children.push_back({name, value});
               return true;
           });
}

int addIntElement(KURIElement* parent, const char* name, int64_t value)
{
    return reporting(nullptr, [&] { return addStringElement(parent, name, std::to_string(value).c_str()); });
}

int addBoolElement(KURIElement* parent, const char* name, int value)
{
    return addStringElement(parent, name, value ? "true" : "false");
}

int addChildElement(KURIElement* parent, KURIElement* child)
{
    return parent && child && reporting(nullptr, [&] {
               parent->children.push_back(std::move(*child));
               delete child;
               return true;
           });
}

void freeElement(KURIElement* element)
{
    delete element;
}

KURIElement* _invokeServerElement(KURIServer* server, const KURIElement* request)
{
    if (!server || !request)
        return nullptr;
    return reporting(nullptr, [&] { return new KURIElement(replyTo(*server, *request)); });
}

int checkResultStatus(const KURIElement* reply)
{
    return reply && reply->passed;
}

int getResultErrorNum(const KURIElement* reply)
{
    return reply ? reply->errorNumber : Failure::notAnAnswer;
}

char* getErrorWithIP(const KURIElement* reply, const KURIServer* server)
{
    return reporting(nullptr, [&] {
        return newText(reply ? reply->text
                             : (server ? server->address() + ": " : "") + "Insufficient memory");
    });
}

const KURIElement* getChildElement(const KURIElement* parent, const char* name)
{
    if (parent)
        for (const KURIElement& child : parent->children)
            if (child.name == name)
                return &child;
    return nullptr;
}

const char* getStringElement(const KURIElement* parent, const char* name)
{
    const KURIElement* child = getChildElement(parent, name);
    return child ? child->text.c_str() : nullptr;
}

int64_t getIntElement(const KURIElement* parent, const char* name, int64_t fallback)
{
    const char* text = getStringElement(parent, name);
    return text ? parseNumber<int64_t>(text).value_or(fallback) : fallback;
}

int getBoolElement(const KURIElement* parent, const char* name, int fallback)
{
    const char* text = getStringElement(parent, name);
    const std::string_view flag = text ? text : "";
    return flag == "true" ? 1 : flag == "false" ? 0 : fallback;
}

KURIIterator* createIterator(const KURIElement* parent)
{
    return new (std::nothrow) KURIIterator{parent, 0};
}

const KURIElement* getNextElement(KURIIterator* iterator)
{
    if (!iterator || !iterator->parent || iterator->next == iterator->parent->children.size())
        return nullptr;
    return &iterator->parent->children[iterator->next++];
}

void freeIterator(KURIIterator* iterator)
{
    delete iterator;
}
