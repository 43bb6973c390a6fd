#include "table.h"

#include "domain.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace quarn::sim {
namespace {

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

} // namespace

const Record& Table::only() const
{
    static const Record none = Record::object();
    return mRecords.empty() ? none : mRecords.front();
}

std::span<const Record* const> Table::where(const std::string& element, const std::string& value) const
{
    const Index& index = mIndexes.get(element, [&] {
        Index fresh;
        for (const Record& record : mRecords)
            fresh[text(record, element)].push_back(&record);
        return fresh;
    });
    const auto found = index.find(value);
    if (found == index.end())
        return {};
    return found->second;
}

const Record* Table::find(const std::string& key) const
{
    const auto found = where(mSchema.key, key);
    return found.empty() ? nullptr : found.front();
}

const Record& Table::get(const std::string& key) const
{
    if (const Record* record = find(key))
        return *record;
    throw Refusal(errors::noSuchObject, fmt::format("No such {}: {}", mSchema.noun, key));
}

void Table::checkName(const std::string& element) const
{
    if (element != mSchema.key && !contains(mSchema.required, element) &&
        !contains(mSchema.optional, element) && !mSchema.defaults.contains(element))
        throw Refusal(errors::invalidArgument, fmt::format("{} is no element of {}", element, mSchema.name));
}

void Table::checkElement(const std::string& element, const Json& value) const
{
    checkName(element);
    const auto fallback = mSchema.defaults.find(element);
    if (fallback != mSchema.defaults.end() && std::string_view(fallback->type_name()) != value.type_name())
        throw Refusal(errors::invalidArgument,
                      fmt::format("{} must be of type {}", element, fallback->type_name()));
}

const Record& Table::insert(Record record)
{
    for (const auto& [element, value] : record.items())
        checkName(element);
    for (const std::string& element : mSchema.required)
        if (!record.contains(element))
            throw Refusal(errors::invalidArgument, "Missing " + element);
    if (!mSchema.key.empty() && find(requiredText(record, mSchema.key)))
        throw Refusal(errors::alreadyExists,
                      fmt::format("The {} {} already exists", mSchema.noun, text(record, mSchema.key)));
    for (const auto& [element, value] : mSchema.defaults.items())
        record.emplace(element, value);

    // Extending the indexes, not dropping them, keeps the filling of a table linear.
    const Record& stored = mRecords.emplace_back(std::move(record));
    for (auto& [element, index] : mIndexes.computed())
        index[text(stored, element)].push_back(&stored);
    return stored;
}

size_t Table::update(const Record& match, const Record& changes)
{
    for (const auto& [element, value] : changes.items())
        checkName(element);
    size_t count = 0;
    for (Record& record : mRecords) {
        if (matches(record, match)) {
            record.merge_patch(changes);
            ++count;
        }
    }
    mIndexes.computed().clear();
    return count;
}

size_t Table::erase(const Record& match)
{
    mIndexes.computed().clear();
    // Copied, because the match may be one of the records that move.
    return std::erase_if(mRecords, [match](const Record& record) { return matches(record, match); });
}

size_t Table::eraseOrphans(const Tables& tables)
{
    if (!mSchema.check)
        return 0;
    std::deque<Record> kept;
    for (const Record& record : mRecords) {
        try {
            mSchema.check(tables, record);
        } catch (const Refusal& refusal) {
            if (refusal.number == errors::noSuchObject)
                continue;
        }
        kept.push_back(record);
    }
    mIndexes.computed().clear();
    mRecords.swap(kept);
    return kept.size() - mRecords.size();
}

Tables::Tables()
{
    for (const auto& [name, schema] : catalogue().tables)
        mTables.try_emplace(name, schema);
}

const Table& Tables::operator[](const std::string& name) const
{
    const auto found = mTables.find(name);
    if (found == mTables.end())
        throw Refusal(errors::noSuchObject, "No such table: " + name);
    return found->second;
}

Table& Tables::operator[](const std::string& name)
{
    return const_cast<Table&>(std::as_const(*this)[name]);
}

void Tables::eraseOrphans()
{
    for (size_t erased = 1; erased > 0;) {
        erased = 0;
        for (auto& [name, table] : mTables)
            erased += table.eraseOrphans(*this);
    }
}

} // namespace quarn::sim
