// Texts of a reply mapped to values, for lookups made once for every record.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn::storage {

/// An open table with a cheap hash: one allocation for all its names, where a map makes one for each. The
/// names are views, so the texts must outlive it. The first value of a name stays.
template <class Value>
class NameTable {
public:
    NameTable() = default;
    /// Room for that many names without growing.
    explicit NameTable(size_t names) : mSlots(roomFor(names)) {}

    /// The value of the name: the one it had, else `value`.
    Value& add(std::string_view name, Value value)
    {
        if (2 * (mUsed + 1) > mSlots.size()) // Never more than half full, so every probe ends.
            grow();
        Slot& slot = mSlots[slotOf(name)];
        if (!slot.used) {
            slot = {name, true, std::move(value)};
            ++mUsed;
        }
        return slot.value;
    }

    /// Null if the name was never added.
    const Value* find(std::string_view name) const
    {
        if (mSlots.empty())
            return nullptr;
        const Slot& slot = mSlots[slotOf(name)];
        return slot.used ? &slot.value : nullptr;
    }
    Value* find(std::string_view name)
    {
        return const_cast<Value*>(static_cast<const NameTable&>(*this).find(name));
    }
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    size_t size() const { return mUsed; }

private:
    struct Slot {
        std::string_view name;
        bool used = false;
        Value value{};
    };

    static size_t roomFor(size_t names) { return std::bit_ceil(2 * names + 2); }

    /// Where the name is, or the free slot that it would take.
    size_t slotOf(std::string_view name) const
    {
        uint64_t hash = 14695981039346656037ULL; // FNV-1a
        for (const char letter : name)
            hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ULL;
        const size_t mask = mSlots.size() - 1;
        size_t at = static_cast<size_t>(hash) & mask;
        while (mSlots[at].used && mSlots[at].name != name)
            at = (at + 1) & mask;
        return at;
    }

    void grow()
    {
        std::vector<Slot> old =
            std::exchange(mSlots, std::vector<Slot>(roomFor(std::max<size_t>(mUsed, 4) * 2)));
        for (Slot& slot : old)
            if (slot.used)
                mSlots[slotOf(slot.name)] = std::move(slot);
    }

    std::vector<Slot> mSlots; ///< Empty, or a power of two long.
    size_t mUsed = 0;
};

} // namespace quarn::storage
