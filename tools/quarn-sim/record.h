// What tables, arguments and replies are made of, and how a request is refused.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarn::sim {

using Json = nlohmann::json;

/// Elements by name. On the wire an object is nested elements, an array a repeated one, and null none.
using Record = Json;

namespace errors {
constexpr int illFormedRequest = 13001;
constexpr int unknownRequest = 13005;
constexpr int invalidArgument = 13115;
constexpr int noSuchObject = 9003;
constexpr int alreadyExists = 9004;
constexpr int inUse = 9029;
} // namespace errors

/// Thrown to answer a request as failed.
struct Refusal : std::runtime_error {
    Refusal(int errorNumber, const std::string& reason) : runtime_error(reason), number(errorNumber) {}
    int number;
};

/// A value as the wire has it. Values are always compared in this form, since arguments have no other.
std::string toText(const Json& value);

/// Empty if the element is absent.
std::string text(const Record& record, const std::string& element);
/// Refuses an element that is absent or empty.
std::string requiredText(const Record& record, const std::string& element);
/// Refuses an element that is absent or no whole number.
int64_t number(const Record& record, const std::string& element);
/// False if the element is absent; refuses anything but true and false.
bool flag(const Record& record, const std::string& element);

/// Whether the record has every element of `match`, with the same text.
bool matches(const Record& record, const Record& match);

/// Those of the elements that the record has.
Record pick(const Record& record, const std::vector<std::string>& elements);

} // namespace quarn::sim
