// Texts of a reply mapped to values, for lookups made once for every record.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

    /// Eight letters at a time, as overlapping words: most names are paths of some twenty, which a letter at
    /// a time would wait on. The slot is taken from the low bits, so the words are mixed fully at the end.
    static uint64_t hashOf(std::string_view name)
    {
        const auto load = [](const char* at, auto word) {
            std::memcpy(&word, at, sizeof word);
            return uint64_t{word};
        };
        const char* at = name.data();
        const size_t size = name.size();
        uint64_t hash = size * 0x9E3779B97F4A7C15ULL;
        const auto mix = [&](uint64_t word) { hash = std::rotl((hash ^ word) * 0xBF58476D1CE4E5B9ULL, 31); };
        if (size >= 8) {
            for (size_t i = 0; i + 8 < size; i += 8)
                mix(load(at + i, uint64_t{}));
            mix(load(at + size - 8, uint64_t{})); // The last eight, which may overlap the word before.
        } else if (size >= 4) {
            mix(load(at, uint32_t{}) << 32 | load(at + size - 4, uint32_t{}));
        } else if (size > 0) {
            mix(uint64_t{static_cast<unsigned char>(at[0])} << 16 |
                uint64_t{static_cast<unsigned char>(at[size / 2])} << 8 |
                static_cast<unsigned char>(at[size - 1]));
        }
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 33;
        hash *= 0xC4CEB9FE1A85EC53ULL;
        return hash ^ hash >> 33;
    }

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
        const size_t mask = mSlots.size() - 1;
        size_t at = static_cast<size_t>(hashOf(name)) & mask;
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
