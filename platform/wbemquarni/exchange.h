// Requests and replies of the management API. See docs/management-api.md.
#pragma once

#include "failure.h"
#include "transport.h"

#include <pugixml.hpp>

#include <initializer_list>
#include <memory>
#include <vector>

struct KURIElement {
    std::string name;
    std::string text;
    std::vector<KURIElement> children;
    bool passed = false; ///< Of a reply. The text of one that failed is the reason.
    int errorNumber = 0;
};

namespace quarn::storage {

/// An argument of a request, or a filter of a listing. It is left out when its text is null.
struct Argument {
    const char* name;
    const char* text;
};
using Arguments = std::initializer_list<Argument>;

/// A child of a record, with the hash of its name.
struct Field {
    uint32_t hash;
    pugi::xml_node node;
};

/// An element of a reply, valid as long as the reply. What must be there and is missing or malformed throws a
/// Failure that names storage system, request and element.
class Node {
public:
    Node(pugi::xml_node node, const std::string& origin) : mNode(node), mOrigin(&origin) {}
    /// A record whose children the reply has indexed: each is found without comparing the names before it.
    Node(pugi::xml_node node, const std::string& origin, const Field* fields, const Field* fieldsEnd)
        : mNode(node), mOrigin(&origin), mFields(fields), mFieldsEnd(fieldsEnd)
    {
    }

    const char* text(const char* name) const;
    const char* optionalText(const char* name) const;
    uint64_t number(const char* name) const;
    bool flag(const char* name) const;
    Node child(const char* name) const;
    /// The records in the container of that name.
    std::vector<Node> records(const char* container) const;

    pugi::xml_node xml() const { return mNode; }
    [[noreturn]] void fail(const std::string& problem) const;

private:
    /// The first child of that name, as pugixml's child() finds it.
    pugi::xml_node find(const char* name) const;

    pugi::xml_node mNode;
    const std::string* mOrigin;
    const Field* mFields = nullptr; ///< Null if not indexed.
    const Field* mFieldsEnd = nullptr;
};

/// A reply that passed.
class Reply {
public:
    /// Throws a Failure for any other. `origin` opens the messages.
    Reply(std::string origin, std::string body);

    Node results() const { return {mResults, mOrigin}; }
    /// results().records(container), with the children of each record indexed.
    std::vector<Node> records(const char* container) const;

private:
    struct Container {
        pugi::xml_node node;
        std::vector<Node> records;
    };
    void index();

    std::string mOrigin;
    std::string mBody; ///< The document points into it.
    pugi::xml_document mDocument;
    pugi::xml_node mResults;
    std::vector<Field> mFields; ///< Of every record in every container, in the order of the reply.
    std::vector<Container> mContainers;
};

std::shared_ptr<const Reply> exchange(const KURIServer& server, const KURIElement& request);
std::shared_ptr<const Reply> exchange(const KURIServer& server, const char* request,
                                      Arguments arguments = {});

enum class Caching {
    Allowed,
    Never, ///< For what changes by the second, such as counters and sessions.
};

struct Listing {
    const char* request;
    const char* container;
    Caching caching = Caching::Allowed;
};

struct Rows {
    std::shared_ptr<const Reply> reply;
    std::vector<Node> nodes;

    auto begin() const { return nodes.begin(); }
    auto end() const { return nodes.end(); }
    bool empty() const { return nodes.empty(); }
};

/// The records that pass every filter: from the cache while it runs, else from the storage system.
Rows list(const Filer* filer, const Listing& listing, Arguments filters = {});

} // namespace quarn::storage
