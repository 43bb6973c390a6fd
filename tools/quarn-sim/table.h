// The state of a storage system.
#pragma once

#include "lazy_map.h"
#include "record.h"

#include <deque>
#include <span>
#include <unordered_map>

namespace quarn::sim {

class Tables;

/// A record may hold only the elements named here, so that a misspelt one is reported.
struct TableSchema {
    std::string name;
    std::string noun; ///< For messages: "No such <noun>".
    std::string key;  ///< An element that is required and unique, if there is one.
    std::vector<std::string> required;
    std::vector<std::string> optional;
    Record defaults = Record::object();
    /// Refuses a record of the lab that doesn't fit the other tables.
    void (*check)(const Tables&, const Record&) = nullptr;
};

/// Lookups take constant time. What they return is good until the next update or erasure, and the list of
/// where() until the next insertion too.
class Table {
public:
    explicit Table(const TableSchema& schema) : mSchema(schema) {}

    const TableSchema& schema() const { return mSchema; }
    const std::deque<Record>& records() const { return mRecords; }
    /// For a table of one record; an empty record if the lab gives none.
    const Record& only() const;

    std::span<const Record* const> where(const std::string& element, const std::string& value) const;
    const Record* find(const std::string& key) const;
    /// Refuses an unknown key.
    const Record& get(const std::string& key) const;

    /// Refuses an element that the schema doesn't name, or whose type is not that of its default.
    void checkElement(const std::string& element, const Json& value) const;

    /// Fills in the defaults. Refuses a record that is incomplete or whose key is taken.
    const Record& insert(Record record);
    /// A null in `changes` removes the element. Returns how many records matched.
    size_t update(const Record& match, const Record& changes);
    size_t erase(const Record& match);
    size_t eraseOrphans(const Tables& tables);

private:
    using Index = std::unordered_map<std::string, std::vector<const Record*>>;

    void checkName(const std::string& element) const;

    const TableSchema& mSchema;
    std::deque<Record> mRecords;
    LazyMap<Index> mIndexes;
};

/// Every table that a domain declares, whether the lab fills it or not.
class Tables {
public:
    Tables();

    const Table& operator[](const std::string& name) const;
    Table& operator[](const std::string& name);

    /// Erases the records that their table's check refuses for naming something that is gone, and so on.
    void eraseOrphans();

private:
    std::map<std::string, Table> mTables;
};

} // namespace quarn::sim
