// CIM names, which compare without regard to case.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quarn::broker {

constexpr char foldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a == b || std::ranges::equal(a, b, {}, foldCase, foldCase));
}

/// The name of a member. Each spelling is stored once per process, since millions of properties share a few.
class Name {
public:
    Name(std::string_view text);
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    const std::string& str() const { return mSpelling->first; }
    operator std::string_view() const { return str(); }

    /// Counts the names in the order of their first use, and is the same for every spelling.
    size_t number() const { return mSpelling->second; }
    /// As sameName, but without looking at the text.
    bool operator==(const Name& other) const { return number() == other.number(); }

private:
    const std::pair<const std::string, size_t>* mSpelling;
};

struct NameHash {
    size_t operator()(std::string_view name) const;
};

struct NameEqual {
    bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};

/// The map borrows the text of its keys.
template <class T>
using NameMap = std::unordered_map<std::string_view, T, NameHash, NameEqual>;

} // namespace quarn::broker
