/*
 * Reduces instances and paths to text, so that tests compare what a reader would see instead of
 * typed values. A lookup by name feeds both the `text` overloads and HasProperties, and the
 * `texts` overloads repeat it over a list, keeping its order. The status matchers look at a Status
 * alone, while `require` turns a bad one into an exception.
 */
#include "harness/matchers.h"

namespace quarn::test {
namespace {

std::string textOf(const NamedValues& values, std::string_view name)
{
    const Value* value = values.find(name);
    return value ? toText(*value) : unset;
}

template <class T>
Texts textsOf(const std::vector<T>& objects, std::string_view name)
{
    Texts result;
    for (const T& object : objects)
        result.push_back(text(object, name));
    return result;
}

using PropertyTexts = std::vector<std::pair<std::string, std::string>>;

MATCHER_P(HasTexts, expected, "")
{
    bool matches = true;
    // Goes on after a mismatch, so that one failure names every property that differs, such as
    // "HealthState is 10, not 5".
    for (const auto& [name, wanted] : expected) {
        if (const std::string actual = text(arg, name); actual != wanted) {
            *result_listener << "\n  " << name << " is " << actual << ", not " << wanted;
            matches = false;
        }
    }
    return matches;
}

} // namespace

testing::Matcher<const Status&> IsOk()
{
    return FailsWith(CMPI_RC_OK);
}

testing::Matcher<const Status&> FailsWith(CMPIrc code)
{
    return testing::Field("code", &Status::code, code);
}

testing::Matcher<const Status&> FailsWith(CMPIrc code, const testing::Matcher<const std::string&>& message)
{
    return testing::AllOf(FailsWith(code), testing::Field("message", &Status::message, message));
}

std::string text(const Instance& instance, std::string_view property)
{
    return textOf(instance.properties, property);
}

std::string text(const Path& path, std::string_view key)
{
    return textOf(path.keys, key);
}

Texts texts(const std::vector<Instance>& instances, std::string_view property)
{
    return textsOf(instances, property);
}

Texts texts(const std::vector<Path>& paths, std::string_view key)
{
    return textsOf(paths, key);
}

testing::Matcher<const Instance&>
HasProperties(std::initializer_list<std::pair<std::string, std::string>> expected)
{
    // Copies the pairs into a vector, since an initializer_list doesn't own its elements and a
    // matcher kept in a variable would outlive them.
    return HasTexts(PropertyTexts(expected));
}

Texts propertyNames(const Instance& instance)
{
    Texts names;
    for (const auto& property : instance.properties)
        names.push_back(property.name.str());
    return names;
}

std::vector<Path> pathsOf(const std::vector<Instance>& instances)
{
    std::vector<Path> paths;
    std::ranges::transform(instances, std::back_inserter(paths), &Instance::path);
    return paths;
}

void require(const Status& status)
{
    // The code comes first, so a request that failed is reported with its own message and not as
    // an unfinished result.
    if (!status.ok())
        throw std::runtime_error(toText(status));
    if (!status.finished && !status.traversal)
        throw std::runtime_error("the provider did not finish the result");
}

} // namespace quarn::test
