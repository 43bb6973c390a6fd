// Paths and values as text. What is printed can be parsed back.
//
//   path      root/quarn:QUARN_Node.CreationClassName="QUARN_Node",Name="a \"b\""
//   array     {2, 3}   {"a", "b"}
//   instance  QUARN_Setting{ElementName="a", Sizes={1, 2}, Goal=NULL}
//
// A reference inside any of these is its path text in quotes. Within quotes, \xNN stands for any byte.
#pragma once

#include "broker/model.h"
#include "broker/schema.h"

#include <iosfwd>

namespace quarn::broker {

/// Keys come in alphabetical order, so that the text identifies the object.
std::string toText(const Path& path);
/// A string, datetime or reference that stands alone has no quotes.
std::string toText(const Value& value);

std::ostream& operator<<(std::ostream& stream, const Path& path);
std::ostream& operator<<(std::ostream& stream, const Value& value);
std::ostream& operator<<(std::ostream& stream, const Instance& instance);

struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The namespace is optional. A key that the schema does not know gets the type that it looks like.
Path parsePath(std::string_view text, const Schema& schema);

/// An array may go without its braces and its strings without their quotes, and may be a single reference.
Value parseValue(std::string_view text, CMPIType type, const Schema& schema);

} // namespace quarn::broker
