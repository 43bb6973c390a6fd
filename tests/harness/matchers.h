// The broker's vocabulary for tests, with matchers and printers.
#pragma once

#include "broker/broker.h"
#include "broker/text.h"

#include <gmock/gmock.h>

namespace quarn::broker {

inline std::ostream& operator<<(std::ostream& stream, const Status& status)
{
    return stream << toText(status);
}

inline std::ostream& operator<<(std::ostream& stream, const LogLine& line)
{
    return stream << (line.trace ? "trace " : "log ") << line.level << ' ' << line.id << ": " << line.text;
}

inline std::ostream& operator<<(std::ostream& stream, const Indication& indication)
{
    return stream << indication.instance;
}

} // namespace quarn::broker

namespace quarn::test {

using broker::AssociationFilter;
using broker::Instance;
using broker::NamedValues;
using broker::Path;
using broker::PropertyList;
using broker::Response;
using broker::Status;
using broker::Value;

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

using Texts = std::vector<std::string>;

// These three match any Response too.
testing::Matcher<const Status&> IsOk();
testing::Matcher<const Status&> FailsWith(CMPIrc code);
testing::Matcher<const Status&> FailsWith(CMPIrc code, const testing::Matcher<const std::string&>& message);

/// What `text` gives for a property that the provider did not set. One set to null is "NULL".
inline constexpr const char* unset = "(unset)";

/// A property or key as the command line prints it: web-hosts, 512, true, {2, 3}, {"a", "b"}, NULL.
std::string text(const Instance& instance, std::string_view property);
std::string text(const Path& path, std::string_view key);
Texts texts(const std::vector<Instance>& instances, std::string_view property);
Texts texts(const std::vector<Path>& paths, std::string_view key);

/// Properties by their texts, such as {{"BlockSize", "512"}, {"Purpose", "NULL"}}. Others may be there too.
testing::Matcher<const Instance&>
HasProperties(std::initializer_list<std::pair<std::string, std::string>> expected);

Texts propertyNames(const Instance& instance);
std::vector<Path> pathsOf(const std::vector<Instance>& instances);

/// Ends the test, by throwing, unless the status is OK and the result, but for a traversal's, was finished.
void require(const Status& status);

/// The value of a request that has to succeed.
template <class T>
T must(Response<T> response)
{
    require(response);
    return std::move(response.value);
}

} // namespace quarn::test
