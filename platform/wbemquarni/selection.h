// Narrowing a listing that was read already, by the filter rule of docs/management-api.md.
#pragma once

#include "exchange.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarn::storage {

/// The records of one listing, from which those of a listing with more filters are taken as the storage
/// system would pick them.
class Selection {
public:
    explicit Selection(Rows rows) : mRows(std::move(rows)) {}

    const Rows& rows() const { return mRows; }
    Rows select(Arguments filters) const;

private:
    /// The positions of the records, in order, by the text of one element.
    using Index = std::unordered_map<std::string_view, std::vector<size_t>>;

    std::span<const size_t> passing(const Argument& filter) const;
    Index indexBy(std::string_view element) const;

    const Rows mRows;
    mutable std::mutex mMutex;
    mutable std::map<std::string, Index, std::less<>> mIndexes; ///< Each is made once, and never changes.
};

/// The listings that one request has read, but the LUNs', which keep a memory of their own.
class RequestListings {
public:
    /// From a listing read earlier whose every filter this one has too.
    std::optional<Rows> read(const Listing& listing, Arguments filters) const;
    void remember(const Listing& listing, Arguments filters, const Rows& rows);

private:
    struct Read {
        std::string request;
        std::string container;
        std::vector<std::pair<std::string, std::string>> filters; ///< Those with a text, by name.
        std::shared_ptr<const Selection> selection;
    };

    std::vector<Read> mRead;
};

} // namespace quarn::storage
