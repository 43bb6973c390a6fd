// Owning handles for records and lists of records.
#pragma once

#include "support/error.h"

#include <utility>
#include <vector>

namespace quarn {

// A companion library's record has overloads of these two from QUARN_RECORD. Any other is a plain C++ object.
template <class Record>
void releaseRecord(Record* record)
{
    delete record;
}

template <class Record>
void releaseRecords(VRKList list, Record*)
{
    VRKList_free(list, [](void* element) { releaseRecord(static_cast<Record*>(element)); });
}

/// Owns one record, or none.
template <class Record>
class Owned {
public:
    Owned() = default;
    explicit Owned(Record* record) : mRecord(record) {}
    Owned(Owned&& other) noexcept : mRecord(other.release()) {}
    Owned& operator=(Owned other) noexcept
    {
        std::swap(mRecord, other.mRecord);
        return *this;
    }
    ~Owned() { releaseRecord(mRecord); }

    explicit operator bool() const { return mRecord != nullptr; }
    Record* get() const { return mRecord; }
    Record& operator*() const { return *mRecord; }
    Record* operator->() const { return mRecord; }
    /// For a call that hands the record out through an argument.
    Record** out() { return &(*this = Owned()).mRecord; }
    Record* release() { return std::exchange(mRecord, nullptr); }

private:
    Record* mRecord = nullptr;
};

/// Owns a VRKList together with its records.
template <class Record>
class OwnedList {
public:
    explicit OwnedList(VRKList list) : mList(list) {}
    OwnedList() : mList(allocated(VRKList_new())) {}
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() { releaseRecords(mList, static_cast<Record*>(nullptr)); }

    VRKList get() const { return mList; }
    VRKList release() { return std::exchange(mList, nullptr); }

private:
    VRKList mList;
};

/// The elements of a list that someone else owns, such as `elementsOf<char>(group.mInitiators)`.
template <class Element>
std::vector<const Element*> elementsOf(VRKList list)
{
    std::vector<const Element*> elements;
    elements.reserve(VRKList_getLength(list));
    for (VRKListIter at = VRKList_getFirst(list); at; at = VRKList_getNext(list, at))
        elements.push_back(static_cast<const Element*>(VRKList_getElement(at)));
    return elements;
}

/// Owns a sequence of records.
template <class Record>
class Records {
public:
    struct Iterator {
        const Owned<Record>* at;

        const Record& operator*() const { return **at; }
        void operator++() { ++at; }
        bool operator==(const Iterator&) const = default;
    };

    Records() = default;
    /// One record, or none.
    Records(Owned<Record> record) { add(std::move(record)); }
    Records(Record value) { add(std::move(value)); }

    /// Takes over a list, which may be null.
    static Records adopt(VRKList list)
    {
        const OwnedList<Record> owner(list);
        Records records;
        records.mRecords.reserve(VRKList_getLength(list));
        while (VRKListIter first = VRKList_getFirst(list))
            records.mRecords.emplace_back(static_cast<Record*>(VRKList_removeIter(list, first)));
        return records;
    }

    Iterator begin() const { return {mRecords.data()}; }
    Iterator end() const { return {mRecords.data() + mRecords.size()}; }
    bool empty() const { return mRecords.empty(); }
    size_t size() const { return mRecords.size(); }
    const Record& front() const { return *mRecords.at(0); }

    void add(Owned<Record> record)
    {
        if (record)
            mRecords.push_back(std::move(record));
    }

    /// Only for records of our own: those of a companion library come from its getters.
    void add(Record value)
    {
        static_assert(
            !requires(Record * record) { ::releaseRecord(record); }, "a companion library's record");
        add(Owned<Record>(new Record(std::move(value))));
    }

    void add(Records more)
    {
        for (Owned<Record>& record : more.mRecords)
            add(std::move(record));
    }

    template <class Predicate>
    void keepIf(Predicate keep)
    {
        std::erase_if(mRecords, [&](const Owned<Record>& record) { return !keep(*record); });
    }

    /// Hands out the records one by one.
    std::vector<Owned<Record>> split() && { return std::move(mRecords); }

    /// Hands the records to a list that the caller owns.
    void moveTo(VRKList list) &&
    {
        for (Owned<Record>& record : mRecords) {
            if (!VRKList_append(list, record.get()))
                throw std::bad_alloc();
            record.release();
        }
        mRecords.clear();
    }

    /// Hands the records out as a new list.
    VRKList release() &&
    {
        OwnedList<Record> list;
        std::move(*this).moveTo(list.get());
        return list.release();
    }

private:
    std::vector<Owned<Record>> mRecords;
};

/// Calls a getter that appends to a list. `fill` takes the list and a `QUARNStatus*` or a `CMPIStatus*`.
template <class Record, class Fill>
Records<Record> readRecords(Fill fill)
{
    using Status =
        std::conditional_t<std::is_invocable_v<Fill, VRKList, CMPIStatus*>, CMPIStatus, QUARNStatus>;
    OwnedList<Record> list;
    checked([&](Status* status) { fill(list.get(), status); });
    return Records<Record>::adopt(list.release());
}

} // namespace quarn
