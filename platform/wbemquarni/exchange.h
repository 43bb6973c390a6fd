// Requests and replies of the management API. See docs/management-api.md.
#pragma once

#include "failure.h"
#include "transport.h"

#include <pugixml.hpp>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_map>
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

/// The children of a container's records by name: each name that one of them has is a column, and each record
/// a row that holds its first child of each name.
struct Columns {
    std::unordered_map<std::string_view, uint32_t> byName;
};

/// An element of a reply, valid as long as the reply. What must be there and is missing or malformed throws a
/// Failure that names storage system, request and element.
class Node {
public:
    Node(pugi::xml_node node, const std::string& origin) : mNode(node), mOrigin(&origin) {}
    /// A record whose children the reply has indexed: each is found by one lookup of its name.
    Node(pugi::xml_node node, const std::string& origin, const Columns* columns, const pugi::xml_node* row)
        : mNode(node), mOrigin(&origin), mColumns(columns), mRow(row)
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
    const Columns* mColumns = nullptr; ///< Null if not indexed.
    const pugi::xml_node* mRow = nullptr;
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
        Columns columns;
        std::vector<pugi::xml_node> rows; ///< A row after another, each as wide as the columns.
        std::vector<Node> records;
    };
    void index();

    std::string mOrigin;
    std::string mBody; ///< The document points into it.
    pugi::xml_document mDocument;
    pugi::xml_node mResults;
    std::deque<Container> mContainers; ///< Which the records point into.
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

/// The last reply to each listing that a request may make more than once, with the text that it was parsed
/// from.
struct KeptReply {
    std::string text;
    std::shared_ptr<const Reply> reply;
};
using KeptReplies = std::unordered_map<std::string, KeptReply>; ///< By the text of the request.

/// The records that pass every filter: from the cache while it runs, else from the storage system. A reply
/// with the text of the one in `kept` for the same request is that one, not parsed again.
Rows list(const Filer* filer, const Listing& listing, Arguments filters = {}, KeptReplies* kept = nullptr);

} // namespace quarn::storage
