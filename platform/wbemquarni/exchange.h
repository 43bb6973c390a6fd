// Requests and replies of the management API. See docs/management-api.md.
#pragma once

#include "failure.h"
#include "reply_tree.h"
#include "transport.h"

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
    uint64_t id = 0; ///< Never the same for two containers, so a Field can tell which it was resolved for.
};

/// A field that a reader takes from many records: its column is looked up once for each container, not once
/// for each record. It remembers that lookup, so each thread keeps its own, such as a local of the loop.
class Field {
public:
    explicit constexpr Field(const char* name) : mName(name) {}
    const char* name() const { return mName; }

private:
    friend class Node;
    static constexpr uint32_t absent = UINT32_MAX;

    const char* mName;
    mutable uint64_t mColumnsId = 0;
    mutable uint32_t mColumn = absent;
};

/// A record's first child of one name, with its text, which the reply reads once for all its readers.
struct Cell {
    ReplyTree::Index element = ReplyTree::none;
    uint32_t size = 0;          ///< Of the text.
    const char* text = nullptr; ///< Null only where the record has no such child.
};

/// An element of a reply, valid as long as the reply. What must be there and is missing or malformed throws a
/// Failure that names storage system, request and element.
class Node {
public:
    Node(const ReplyTree& tree, ReplyTree::Index element, const std::string& origin)
        : mTree(&tree), mElement(element), mOrigin(&origin)
    {
    }
    /// A record whose children the reply has indexed: each is found by one lookup of its name.
    Node(const ReplyTree& tree, ReplyTree::Index element, const std::string& origin, const Columns* columns,
         const Cell* row)
        : mTree(&tree), mElement(element), mOrigin(&origin), mColumns(columns), mRow(row)
    {
    }

    const char* text(const Field& field) const { return view(field).data(); }
    /// The text with its length.
    std::string_view view(const Field& field) const
    {
        const Cell cell = find(field);
        if (!cell.text) [[unlikely]]
            failLacking(field);
        return {cell.text, cell.size};
    }
    const char* optionalText(const Field& field) const { return find(field).text; }
    uint64_t number(const Field& field) const;
    bool flag(const Field& field) const
    {
        const std::string_view value = view(field);
        if (value == "true")
            return true;
        if (value != "false") [[unlikely]]
            failFlag(field);
        return false;
    }
    const char* text(const char* name) const { return text(Field(name)); }
    const char* optionalText(const char* name) const { return optionalText(Field(name)); }
    uint64_t number(const char* name) const { return number(Field(name)); }
    bool flag(const char* name) const { return flag(Field(name)); }
    Node child(const char* name) const;
    /// The records in the container of that name.
    std::vector<Node> records(const char* container) const;
    /// Its own child elements, in their order.
    std::vector<Node> children() const;
    /// Each record in the container of that name, in their order, as `visit(record)`: for records within a
    /// record, which are read once.
    template <class Visit>
    void eachRecord(const char* container, Visit visit) const
    {
        const Node within = child(container);
        for (ReplyTree::Index at = within.element().firstChild; at != ReplyTree::none;
             at = (*mTree)[at].nextSibling)
            visit(Node(*mTree, at, *mOrigin));
    }
    /// Every element below it, in document order, as `visit(name, text)`.
    template <class Visit>
    void visitDescendants(Visit visit) const;

    const char* name() const { return element().name; }
    /// Its own text, empty if it has none.
    const char* ownText() const { return element().text; }
    ReplyTree::Index index() const { return mElement; }
    [[noreturn]] void fail(const std::string& problem) const;

private:
    /// Its first child of that name, and its text; none, if there is none.
    Cell find(const Field& field) const
    {
        if (mColumns && field.mColumnsId == mColumns->id) [[likely]]
            return field.mColumn == Field::absent ? Cell{} : mRow[field.mColumn];
        return findFirst(field);
    }
    Cell findFirst(const Field& field) const;
    [[noreturn]] void failLacking(const Field& field) const;
    [[noreturn]] void failFlag(const Field& field) const;
    const ReplyTree::Element& element() const { return (*mTree)[mElement]; }

    const ReplyTree* mTree;
    ReplyTree::Index mElement;
    const std::string* mOrigin;
    const Columns* mColumns = nullptr; ///< Null if not indexed.
    const Cell* mRow = nullptr;
};

template <class Visit>
void Node::visitDescendants(Visit visit) const
{
    // Without recursion: a reply may nest as deeply as it likes.
    std::vector<ReplyTree::Index> next;
    for (ReplyTree::Index at = element().firstChild; at != ReplyTree::none || !next.empty();) {
        if (at == ReplyTree::none) {
            at = next.back();
            next.pop_back();
        }
        const ReplyTree::Element& below = (*mTree)[at];
        visit(below.name, below.text);
        if (below.nextSibling != ReplyTree::none)
            next.push_back(below.nextSibling);
        at = below.firstChild;
    }
}

/// A reply that passed.
class Reply {
public:
    /// Whether the body comes as the storage system sent it, or repaired already (repairedCopy).
    enum class Text { AsItCame, Repaired };
    /// Throws a Failure for any other. `origin` opens the messages.
    Reply(std::string origin, std::string body, Text text = Text::AsItCame);

    Node results() const { return {mTree, mResults, mOrigin}; }
    /// results().records(container), with the children of each record indexed.
    std::vector<Node> records(const char* container) const;
    /// The memory that it holds: its text, the tree and the index. Not what pugixml holds, if it read it.
    size_t heldBytes() const;
    bool isFromFallback() const { return mTree.isFromFallback(); }

private:
    struct Container {
        ReplyTree::Index element;
        Columns columns;
        std::vector<Cell> rows; ///< A row after another, each as wide as the columns.
        std::vector<Node> records;
    };
    void index();

    std::string mOrigin;
    std::string mBody; ///< The tree points into it.
    ReplyTree mTree;
    ReplyTree::Index mResults = ReplyTree::none;
    std::deque<Container> mContainers; ///< Which the records point into.
};

std::shared_ptr<const Reply> exchange(const KURIServer& server, const KURIElement& request);
std::shared_ptr<const Reply> exchange(const KURIServer& server, const char* request,
                                      Arguments arguments = {});

enum class Caching {
    Allowed,
    Never, ///< For what changes by the second, such as counters and sessions; not even within a request.
};

enum class Reading {
    OncePerRequest, ///< Within a request, a listing that one read earlier covers is taken from it.
    EachTime,
};

struct Listing {
    const char* request;
    const char* container;
    Caching caching = Caching::Allowed;
    Reading reading = Reading::OncePerRequest;
};

struct Rows {
    std::shared_ptr<const Reply> reply;
    std::vector<Node> nodes;

    auto begin() const { return nodes.begin(); }
    auto end() const { return nodes.end(); }
    bool empty() const { return nodes.empty(); }
};

/// The last reply to each listing of a request, with the text that it was parsed from.
struct KeptReply {
    std::shared_ptr<const std::string> text;
    std::shared_ptr<const Reply> reply;
};
using KeptReplies = std::unordered_map<std::string, KeptReply>; ///< By the text of the request.

/// The records that pass every filter: from the cache while it runs, else from the storage system. Within a
/// request, a reply with the text of the last one to the same listing is that one, not parsed again, unless
/// the listing is never cached; so is one with the text of an earlier request's last (`LastReplies`).
Rows list(const Filer* filer, const Listing& listing, Arguments filters = {});

} // namespace quarn::storage
