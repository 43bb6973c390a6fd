#include "exchange.h"

#include "last_replies.h"
#include "listing_cache.h"
#include "request_memory.h"
#include "state/test_point.h"
#include "text.h"
#include "wbemquarni/background.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

namespace quarn::storage {
namespace {

thread_local std::string gLastUnanswered;

constexpr size_t maxKeptReplies = 256;
constexpr size_t maxRememberedKept = 256 << 10;

/// As the content of an element. A carriage return is escaped too, since every reader would turn it into a
/// line feed, and so is every other control character that XML 1.0 cannot carry.
void appendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\t':
        case '\n':
            out += c;
            break;
        default:
            if (const auto code = static_cast<unsigned char>(c); code < 0x20)
                out += fmt::format("&#{:02};", code);
            else
                out += c;
        }
    }
}

void write(std::string& out, const KURIElement& element)
{
    out += '<';
    out += element.name;
    if (!element.text.c_str()[0] && element.children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    appendEscaped(out, element.text.c_str()); // Up to a NUL, which XML cannot carry.
    for (const KURIElement& child : element.children)
        write(out, child);
    out += "</";
    out += element.name;
    out += '>';
}

std::string envelope(const KURIElement& request)
{
    std::string text = R"(<kuri version="1">)";
    write(text, request);
    return text += "</kuri>";
}

Effect effectOf(std::string_view request)
{
    const bool reads =
        request.ends_with("-info") || request.ends_with("-status") || request.find("-get") != request.npos;
    return reads ? Effect::Reads : Effect::Changes;
}

/// `kept`, if given, keeps the reply for the request and for those after it, unless its text is larger than
/// `keepsUpTo`.
std::shared_ptr<const Reply> send(const KURIServer& server, const KURIElement& request, KeptReplies* kept,
                                  size_t keepsUpTo)
{
    std::string origin = fmt::format("{}: {}", server.address(), request.name);
    std::string text = envelope(request);
    KeptReply* last = nullptr;
    std::string key; ///< Among the last replies of all requests.
    if (kept) {
        // A request that makes many listings keeps the replies of its last ones.
        if (kept->size() >= maxKeptReplies && !kept->contains(text))
            kept->clear();
        last = &(*kept)[text];
        key = fmt::format("{} {}\n{}", server.address(), server.user, text);
        if (!last->reply)
            if (std::optional<KeptReply> earlier = lastReplies().find(key))
                *last = std::move(*earlier);
    }
    std::optional<std::string> body;
    try {
        const Effect effect = effectOf(request.name);
        state::passTestPoint("send", request.name.c_str(), effect == Effect::Changes);
        body = post(server, text, effect, last && last->reply ? last->text.get() : nullptr);
        state::passTestPoint("reply", request.name.c_str(), effect == Effect::Changes);
    } catch (const Failure& failure) {
        throw Failure(fmt::format("{}: {}", origin, failure.what()));
    }
    if (!body)
        return last->reply;
    if (last && body->size() > keepsUpTo) {
        lastReplies().keep(key, {}, keptForLater()); // The earlier one no longer answers.
        kept->erase(text);
        last = nullptr;
    }
    if (!last)
        return std::make_shared<const Reply>(std::move(origin), std::move(*body));

    // The parse writes into its text. Both are made before either is kept, so that a failure leaves the last
    // reply's text with its own parse.
    auto parsed =
        std::make_shared<const Reply>(std::move(origin), repairedCopy(*body), Reply::Text::Repaired);
    auto copy = std::make_shared<const std::string>(std::move(*body));
    *last = {std::move(copy), std::move(parsed)};
    lastReplies().keep(key, *last, keptForLater());
    return last->reply;
}

std::shared_ptr<const Reply> exchangeKeeping(const KURIServer& server, const KURIElement& request,
                                             KeptReplies* kept, size_t keepsUpTo = SIZE_MAX)
{
    try {
        return send(server, request, kept, keepsUpTo);
    } catch (const Failure& failure) {
        if (failure.number == Failure::notAnAnswer)
            gLastUnanswered = failure.what();
        throw;
    }
}

KURIElement requestOf(const char* request, Arguments arguments)
{
    KURIElement element{request};
    for (const Argument& argument : arguments)
        if (argument.text)
            element.children.push_back({argument.name, argument.text});
    return element;
}

} // namespace

Cell Node::findFirst(const Field& field) const
{
    if (!mColumns) {
        const ReplyTree::Index found = mTree->child(mElement, field.name());
        if (found == ReplyTree::none)
            return {};
        const ReplyTree::Element& child = (*mTree)[found];
        return {.element = found, .size = child.size, .text = child.text};
    }
    const auto column = mColumns->byName.find(field.name());
    field.mColumn = column == mColumns->byName.end() ? Field::absent : column->second;
    field.mColumnsId = mColumns->id;
    return field.mColumn == Field::absent ? Cell{} : mRow[field.mColumn];
}

void Node::failLacking(const Field& field) const
{
    fail(fmt::format("the reply lacks '{}'", field.name()));
}

void Node::failFlag(const Field& field) const
{
    fail(fmt::format("'{}' in the reply is neither true nor false", field.name()));
}

uint64_t Node::number(const Field& field) const
{
    const auto value = parseNumber<uint64_t>(view(field));
    if (!value)
        fail(fmt::format("'{}' in the reply is not a number", field.name()));
    return *value;
}

Node Node::child(const char* name) const
{
    const ReplyTree::Index found = mColumns ? findFirst(Field(name)).element : mTree->child(mElement, name);
    if (found == ReplyTree::none)
        fail(fmt::format("the reply lacks '{}'", name));
    return {*mTree, found, *mOrigin};
}

std::vector<Node> Node::records(const char* container) const
{
    return child(container).children();
}

std::vector<Node> Node::children() const
{
    std::vector<Node> nodes;
    for (ReplyTree::Index at = element().firstChild; at != ReplyTree::none; at = (*mTree)[at].nextSibling)
        nodes.emplace_back(*mTree, at, *mOrigin);
    return nodes;
}

void Node::fail(const std::string& problem) const
{
    throw Failure(fmt::format("{}: {}", *mOrigin, problem));
}

namespace {

std::string repaired(std::string text)
{
    repairText(text);
    return text;
}

/// An attribute's number as pugixml reads it: decimal or, after "0x", hexadecimal, with a sign, saturated,
/// and as far as it goes; none of it is 0.
int integerOf(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    const bool negative = *text == '-';
    text += *text == '-' || *text == '+';
    const bool hexadecimal = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    text += hexadecimal ? 2 : 0;
    const int base = hexadecimal ? 16 : 10;
    constexpr int64_t largest = int64_t{INT_MAX} + 1;
    int64_t value = 0;
    for (;; ++text) {
        const char c = *text;
        const int digit = c >= '0' && c <= '9'                                    ? c - '0'
                          : hexadecimal && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                                  : -1;
        if (digit < 0)
            break;
        value = std::min(value * base + digit, largest);
    }
    return static_cast<int>(negative ? -value : std::min<int64_t>(value, INT_MAX));
}

} // namespace

Reply::Reply(std::string origin, std::string body, Text text)
    : mOrigin(std::move(origin)), mBody(text == Text::Repaired ? std::move(body) : repaired(std::move(body))),
      mTree(mBody)
{
    const Node document(mTree, ReplyTree::none, mOrigin);
    if (!mTree.ok())
        document.fail(fmt::format("the reply is ill-formed: {} at byte {}", mTree.fault(), mTree.faultAt()));

    mResults = document.child("kuri").child("results").index();
    const char* status = mTree.attribute(mResults, "status");
    if (!status || std::string_view(status) != "passed") {
        const char* reason = mTree.attribute(mResults, "reason");
        const char* number = mTree.attribute(mResults, "errno");
        throw Failure(fmt::format("{}: {}", mOrigin, reason ? reason : "no reason given"),
                      number ? integerOf(number) : Failure::notAnAnswer);
    }
    index();
}

namespace {

size_t childrenOf(const ReplyTree& tree, ReplyTree::Index parent)
{
    size_t count = 0;
    for (ReplyTree::Index at = tree[parent].firstChild; at != ReplyTree::none; at = tree[at].nextSibling)
        ++count;
    return count;
}

} // namespace

// One walk of a container's records lays out their rows: a row is as wide as the names seen so far allow,
// and a name that comes later widens every row at least twofold.
void Reply::index()
{
    std::vector<std::string_view> names; ///< Of the columns.
    std::vector<ReplyTree::Index> records;
    for (ReplyTree::Index container = mTree[mResults].firstChild; container != ReplyTree::none;
         container = mTree[container].nextSibling) {
        static std::atomic<uint64_t> containers;
        Container& indexed = mContainers.emplace_back(Container{container, {}, {}, {}});
        indexed.columns.id = ++containers;
        auto& byName = indexed.columns.byName;
        std::vector<Cell>& rows = indexed.rows;
        const size_t count = childrenOf(mTree, container);
        names.clear();
        records.clear();
        records.reserve(count);

        size_t width = 0; ///< Of each row, at least as many as the names.
        size_t cells = 0;
        bool sparse = false;
        for (ReplyTree::Index record = mTree[container].firstChild; record != ReplyTree::none && !sparse;
             record = mTree[record].nextSibling) {
            const size_t at = records.size();
            records.push_back(record);
            rows.resize((at + 1) * width);
            uint32_t next = 0; ///< Records mostly have the names of the one before, in the same order.
            for (ReplyTree::Index child = mTree[record].firstChild; child != ReplyTree::none;
                 child = mTree[child].nextSibling) {
                const ReplyTree::Element& field = mTree[child];
                const std::string_view name(field.name, field.nameSize);
                ++cells;
                uint32_t column = next;
                if (column >= names.size() || names[column].size() != name.size() ||
                    !sameBytes(names[column].data(), name.data(), name.size())) {
                    const auto [found, added] = byName.try_emplace(name, static_cast<uint32_t>(names.size()));
                    column = found->second;
                    if (added)
                        names.push_back(name);
                }
                next = column + 1;
                if (names.size() > width && at == 0) {
                    rows.resize(width = names.size());
                } else if (names.size() > width) {
                    const size_t wider = std::max(names.size(), 2 * width);
                    // Records that share few of their names would make rows of mostly nothing: they are read
                    // unindexed.
                    if (wider * (at + 1) > 4 * cells + at + 1) {
                        sparse = true;
                        break;
                    }
                    std::vector<Cell> laid;
                    laid.reserve(count * wider);
                    laid.resize((at + 1) * wider);
                    for (size_t row = 0; row <= at; ++row)
                        std::copy_n(rows.data() + row * width, width, laid.data() + row * wider);
                    rows = std::move(laid);
                    width = wider;
                }
                if (Cell& slot = rows[at * width + column]; !slot.text)
                    slot = {.element = child,
                            .size = field.size,
                            .text = field.text}; // The first of a name, as child() finds it.
            }
            if (at == 0)
                rows.reserve(count * width);
        }

        indexed.records.reserve(count);
        if (sparse || names.size() * count > 4 * cells + count) {
            rows = {};
            for (ReplyTree::Index record = mTree[container].firstChild; record != ReplyTree::none;
                 record = mTree[record].nextSibling)
                indexed.records.emplace_back(mTree, record, mOrigin);
            continue;
        }
        for (size_t row = 0; row < records.size(); ++row)
            indexed.records.emplace_back(mTree, records[row], mOrigin, &indexed.columns,
                                         rows.data() + row * width);
    }
}

size_t Reply::heldBytes() const
{
    // A deque holds its containers in blocks of 512 bytes, with a map of them.
    size_t held = sizeof(Reply) + mOrigin.capacity() + mBody.capacity() + mTree.heldBytes() + 576;
    for (const Container& container : mContainers) {
        held += sizeof(Container) + container.rows.capacity() * sizeof(Cell) +
                container.records.capacity() * sizeof(Node);
        // A hash table's nodes and buckets, about.
        held +=
            container.columns.byName.size() * 48 + container.columns.byName.bucket_count() * sizeof(void*);
    }
    return held;
}

std::vector<Node> Reply::records(const char* container) const
{
    const ReplyTree::Index element = results().child(container).index();
    for (const Container& indexed : mContainers)
        if (indexed.element == element)
            return indexed.records;
    return results().records(container);
}

std::shared_ptr<const Reply> exchange(const KURIServer& server, const KURIElement& request)
{
    return exchangeKeeping(server, request, nullptr);
}

std::shared_ptr<const Reply> exchange(const KURIServer& server, const char* request, Arguments arguments)
{
    return exchangeKeeping(server, requestOf(request, arguments), nullptr);
}

Rows list(const Filer* filer, const Listing& listing, Arguments filters)
{
    if (std::optional<Rows> cached = cache::read(filer, listing, filters))
        return std::move(*cached);
    const KURIServer server = serverOf(filer);
    RequestMemory* memory = requestMemory(server);
    const bool remembers =
        memory && listing.caching == Caching::Allowed && listing.reading == Reading::OncePerRequest;
    if (remembers)
        if (std::optional<Rows> read = memory->listings.read(listing, filters))
            return std::move(*read);
    // A listing that is never cached changes by the second, and its next reply would not repeat this one. One
    // that the request remembers is taken from its memory when it is asked again, and kept for the requests
    // after only when it is small: keeping a reply costs a copy of its text.
    KeptReplies* kept = nullptr;
    if (memory && listing.caching == Caching::Allowed)
        kept = remembers ? &memory->rememberedReplies : &memory->replies;
    Rows rows{exchangeKeeping(server, requestOf(listing.request, filters), kept,
                              remembers ? maxRememberedKept : SIZE_MAX)};
    rows.nodes = rows.reply->records(listing.container);
    if (remembers)
        memory->listings.remember(listing, filters, rows);
    return rows;
}

} // namespace quarn::storage

// A status carries nothing but its text, which callers pass on or add to.
int isUnanswered(const QUARNStatus* failure)
{
    const std::string& unanswered = quarn::storage::gLastUnanswered;
    return failure->mErrString && !unanswered.empty() &&
           std::string_view(failure->mErrString).find(unanswered) != std::string_view::npos;
}
