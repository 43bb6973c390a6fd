#include "exchange.h"

#include "listing_cache.h"
#include "request_memory.h"
#include "state/test_point.h"
#include "text.h"
#include "wbemquarni/background.h"

#include <fmt/format.h>

#include <atomic>
#include <cstring>
#include <ranges>

namespace quarn::storage {
namespace {

thread_local std::string gLastUnanswered;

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

std::shared_ptr<const Reply> send(const KURIServer& server, const KURIElement& request, KeptReplies* kept)
{
    std::string origin = fmt::format("{}: {}", server.address(), request.name);
    std::string text = envelope(request);
    std::string body;
    try {
        const Effect effect = effectOf(request.name);
        state::passTestPoint("send", request.name.c_str(), effect == Effect::Changes);
        body = post(server, text, effect);
        state::passTestPoint("reply", request.name.c_str(), effect == Effect::Changes);
    } catch (const Failure& failure) {
        throw Failure(fmt::format("{}: {}", origin, failure.what()));
    }
    if (!kept)
        return std::make_shared<const Reply>(std::move(origin), std::move(body));

    KeptReply& last = (*kept)[std::move(text)];
    if (last.reply && last.text == body)
        return last.reply;
    std::string parsed = body; // The parse writes into its text.
    last.reply = std::make_shared<const Reply>(std::move(origin), std::move(parsed));
    last.text = std::move(body);
    return last.reply;
}

std::shared_ptr<const Reply> exchangeKeeping(const KURIServer& server, const KURIElement& request,
                                             KeptReplies* kept)
{
    try {
        return send(server, request, kept);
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
        const pugi::xml_node node = mNode.child(field.name());
        const char* text = node ? node.child_value() : nullptr;
        return {node, text, text ? std::strlen(text) : 0};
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
    // Not find(): the text of a container is a walk of all its records.
    const pugi::xml_node node = mColumns ? findFirst(Field(name)).node : mNode.child(name);
    if (!node)
        fail(fmt::format("the reply lacks '{}'", name));
    return {node, *mOrigin};
}

std::vector<Node> Node::records(const char* container) const
{
    std::vector<Node> nodes;
    for (const pugi::xml_node node : child(container).mNode.children())
        if (node.type() == pugi::node_element)
            nodes.emplace_back(node, *mOrigin);
    return nodes;
}

void Node::fail(const std::string& problem) const
{
    throw Failure(fmt::format("{}: {}", *mOrigin, problem));
}

Reply::Reply(std::string origin, std::string body) : mOrigin(std::move(origin)), mBody(std::move(body))
{
    repairText(mBody);
    const pugi::xml_parse_result parsed = mDocument.load_buffer_inplace(
        mBody.data(), mBody.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!parsed)
        results().fail(
            fmt::format("the reply is ill-formed: {} at byte {}", parsed.description(), parsed.offset));

    mResults = Node(mDocument, mOrigin).child("kuri").child("results").xml();
    if (std::string_view(mResults.attribute("status").value()) != "passed")
        throw Failure(
            fmt::format("{}: {}", mOrigin, mResults.attribute("reason").as_string("no reason given")),
            mResults.attribute("errno").as_int(Failure::notAnAnswer));
    index();
}

void Reply::index()
{
    for (const pugi::xml_node container : mResults.children()) {
        if (container.type() != pugi::node_element)
            continue;
        static std::atomic<uint64_t> containers;
        Container& indexed = mContainers.emplace_back(Container{container, {}, {}, {}});
        indexed.columns.id = ++containers;
        auto& byName = indexed.columns.byName;

        // First each named child with its column, so that the rows can be laid out.
        std::vector<const char*> names; ///< Of the columns.
        std::vector<std::pair<uint32_t, pugi::xml_node>> cells;
        std::vector<std::pair<pugi::xml_node, size_t>> records; ///< With the end of their cells.
        size_t previous = 0; ///< Where the cells of the record before begin.
        for (const pugi::xml_node record : container.children()) {
            if (record.type() != pugi::node_element)
                continue;
            const size_t start = cells.size();
            for (const pugi::xml_node child : record.children()) {
                const char* name = child.name();
                if (!*name)
                    continue;
                // Records mostly have the names of the one before, in the same order.
                const size_t guess = previous + cells.size() - start;
                if (guess < start && std::strcmp(names[cells[guess].first], name) == 0) {
                    cells.emplace_back(cells[guess].first, child);
                    continue;
                }
                const auto [column, added] = byName.try_emplace(name, static_cast<uint32_t>(names.size()));
                if (added)
                    names.push_back(name);
                cells.emplace_back(column->second, child);
            }
            records.emplace_back(record, cells.size());
            previous = start;
        }

        const size_t width = names.size();
        indexed.records.reserve(records.size());
        // Records that share few of their names would make rows of mostly nothing: they are read unindexed.
        if (width * records.size() > 4 * cells.size() + records.size()) {
            for (const pugi::xml_node record : records | std::views::keys)
                indexed.records.emplace_back(record, mOrigin);
            continue;
        }
        indexed.rows.resize(width * records.size());
        size_t cell = 0;
        for (const auto& [record, end] : records) {
            Cell* row = indexed.rows.data() + indexed.records.size() * width;
            for (; cell < end; ++cell)
                if (Cell& slot = row[cells[cell].first]; !slot.node) {
                    // The first of a name, as pugixml's child() finds it.
                    const pugi::xml_node child = cells[cell].second;
                    const char* text = child.child_value();
                    slot = {child, text, std::strlen(text)};
                }
            indexed.records.emplace_back(record, mOrigin, &indexed.columns, row);
        }
    }
}

std::vector<Node> Reply::records(const char* container) const
{
    const pugi::xml_node node = results().child(container).xml();
    for (const Container& indexed : mContainers)
        if (indexed.node == node)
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

Rows list(const Filer* filer, const Listing& listing, Arguments filters, KeptReplies* kept)
{
    if (std::optional<Rows> cached = cache::read(filer, listing, filters))
        return std::move(*cached);
    const KURIServer server = serverOf(filer);
    RequestMemory* memory = listing.caching == Caching::Allowed && listing.reading == Reading::OncePerRequest
                                ? requestMemory(server)
                                : nullptr;
    if (memory)
        if (std::optional<Rows> read = memory->listings.read(listing, filters))
            return std::move(*read);
    Rows rows{exchangeKeeping(server, requestOf(listing.request, filters), kept)};
    rows.nodes = rows.reply->records(listing.container);
    if (memory)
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
