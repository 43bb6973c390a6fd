// An identifier is a row of fields with colons between them. Within a field, whatever would get in the way is
// written as a percent sign and two hexadecimal digits.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::kit {

/// The first field of every identifier that names a storage system; the system's own is the second.
constexpr std::string_view organization = "QUARN";

std::string joinFields(std::initializer_list<std::string_view> fields);

/// Splits and unescapes the text in place. Fails, with a message that names `what` it should have been,
/// unless it is well-formed and has `count` fields.
std::vector<const char*> splitFields(char* text, size_t count, const char* what);

/// The same for an identifier that starts with the organization, which is neither counted nor returned.
std::vector<const char*> splitOwnFields(char* text, size_t count, const char* what);

/// The value of an identifier of one field.
std::string onlyField(const char* text, const char* what);

} // namespace quarn::kit
