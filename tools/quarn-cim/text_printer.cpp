/*
 * Writes results as plain text for people to read: columns for the registrations, a path with
 * indented properties for an instance, and a single line for an indication. Column widths are
 * measured in a first pass over the data and applied in a second. For a change, the instances
 * embedded in the indication are compared, and the properties that differ are shown.
 */
#include "printer.h"

#include "broker/text.h"

#include <fmt/format.h>

namespace quarn::cli {

using namespace broker;

namespace {

std::string kindsOf(const Registration& provider)
{
    std::vector<std::string> names;
    std::ranges::transform(provider.kinds, std::back_inserter(names), kindName);
    return fmt::to_string(fmt::join(names, ","));
}

void printAligned(const NamedValues& values)
{
    // The longest name sets the column: with Name and Status the width is 6, so Name is padded
    // with two spaces. An empty list prints nothing.
    size_t width = 0;
    for (const NamedValue& entry : values)
        width = std::max(width, entry.name.str().size());
    for (const auto& [name, value] : values)
        fmt::print("  {:{}}  {}\n", name.str(), width, toText(value));
}

// Gives null if the property is absent, null or not an instance. The pointer refers into the
// indication and is valid only as long as that is.
const Instance* embedded(const Instance& indication, const char* property)
{
    const Value* value = indication.properties.find(property);
    return value && value->type() == CMPI_instance && !value->isNull() ? &value->instance() : nullptr;
}

/// Such as "  EnabledState: 2 -> 3".
std::string changesBetween(const Instance& before, const Instance& after)
{
    std::string text;
    // Only properties present in both instances are compared, so one that was added or dropped is
    // not reported. The text is empty if nothing differs.
    for (const auto& [name, value] : after.properties)
        if (const Value* old = before.properties.find(name); old && *old != value)
            text += fmt::format("  {}: {} -> {}", name.str(), toText(*old), toText(value));
    return text;
}

class TextPrinter : public Printer {
    void print(const std::vector<Registration>& providers) const override
    {
        size_t classWidth = 0;
        size_t kindsWidth = 0;
        for (const Registration& provider : providers) {
            classWidth = std::max(classWidth, provider.className.size());
            kindsWidth = std::max(kindsWidth, kindsOf(provider).size());
        }
        for (const Registration& provider : providers)
            fmt::print("{:{}}  {:{}}  {}\n", provider.className, classWidth, kindsOf(provider), kindsWidth,
                       fmt::join(provider.namespaces, ","));
    }

    void print(const Path& path) const override { fmt::print("{}\n", toText(path)); }

    void print(const Instance& instance) const override
    {
        print(instance.path);
        printAligned(instance.properties);
        // The blank line separates this instance from the next.
        fmt::print("\n");
    }

    void print(const MethodResult& result) const override
    {
        fmt::print("return {}\n", toText(result.returned));
        printAligned(result.out);
    }

    void print(const Indication& indication) const override
    {
        const Instance* source = embedded(indication.instance, "SourceInstance");
        const Instance* previous = embedded(indication.instance, "PreviousInstance");
        // Without an embedded source there is no path to show, so the whole indication is printed
        // as a value.
        if (!source)
            return fmt::print("{}\n", toText(Value(indication.instance)));
        // Without a previous instance the line ends after the class and the path.
        fmt::print("{}  {}{}\n", indication.instance.path.className, toText(source->path),
                   previous ? changesBetween(*previous, *source) : "");
    }
};

} // namespace

const Printer& textPrinter()
{
    static const TextPrinter printer;
    return printer;
}

} // namespace quarn::cli
