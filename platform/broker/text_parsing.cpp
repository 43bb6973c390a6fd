#include "broker/datetime.h"
#include "broker/text.h"

#include <fmt/format.h>

#include <charconv>

namespace quarn::broker {
namespace {

template <class T, class... Base>
std::optional<T> parseNumber(std::string_view text, Base... base)
{
    T number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, base...);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

/// A boolean, an integer or a real number, if the text is one of that type.
std::optional<Value> parsePlain(std::string_view text, CMPIType type)
{
    if (type == CMPI_boolean && (sameName(text, "true") || sameName(text, "false")))
        return sameName(text, "true");
    if (type == CMPI_real32)
        return parseNumber<float>(text);
    if (type == CMPI_real64)
        return parseNumber<double>(text);
    if (const auto code = parseNumber<uint16_t>(text); code && type == CMPI_char16)
        return Value::char16(*code);
    if (const auto number = parseNumber<uint64_t>(text))
        return Value(*number).asInteger(type);
    if (const auto number = parseNumber<int64_t>(text))
        return Value(*number).asInteger(type);
    return std::nullopt;
}

Value parseScalar(std::string_view text, CMPIType type, const Schema& schema)
{
    if (type == CMPI_string)
        return std::string(text);
    if (type == CMPI_ref)
        return parsePath(text, schema);
    if (type == CMPI_dateTime && parseDateTime(text))
        return Value::dateTime(std::string(text));
    if (const auto value = parsePlain(text, type))
        return *value;
    throw SyntaxError(fmt::format("'{}' is not a {}", text, typeName(type)));
}

class Reader {
public:
    Reader(std::string_view text, const Schema& schema) : mText(text), mRest(text), mSchema(schema) {}

    Path path()
    {
        Path result;
        // A namespace may have a dot in it, but no colon comes between the class and the first key's value.
        if (mRest.find(':') < mRest.find('=')) {
            result.nameSpace = until(":");
            expect(':');
        }
        result.className = name("a class name");
        if (accept('.')) {
            const Class* type = mSchema.find(result.className);
            do
                assignment(result.keys, type);
            while (accept(','));
        }
        return result;
    }

    /// With CMPI_null, the type is what the text looks like.
    Value value(CMPIType type)
    {
        if (accept('"'))
            return parseScalar(restOfQuoted(), type == CMPI_null ? CMPI_string : type, mSchema);
        if (sameName(peekUntil(",}"), "NULL")) {
            until(",}");
            return Value::null(type);
        }
        if (isArray(type))
            return bracedArray(elementOf(type));
        if (type == CMPI_instance)
            return instance();

        const std::string_view word = until(",}");
        if (type != CMPI_null)
            return parseScalar(word, type, mSchema);
        for (const CMPIType guess : {CMPI_boolean, CMPI_uint64, CMPI_sint64})
            if (const auto plain = parsePlain(word, guess))
                return *plain;
        return std::string(word);
    }

    Value elements(CMPIType type)
    {
        std::vector<Value> values;
        if (!mRest.empty() && !mRest.starts_with('}')) {
            do
                values.push_back(value(type));
            while (accept(','));
        }
        return Value::array(type, std::move(values));
    }

    void expectEnd()
    {
        skipBlanks();
        if (!mRest.empty())
            fail("the end");
    }

private:
    Value bracedArray(CMPIType type)
    {
        expect('{');
        Value array = elements(type);
        expect('}');
        return array;
    }

    Instance instance()
    {
        Instance result{.path = {.className = std::string(name("a class name"))}};
        const Class* type = mSchema.find(result.path.className);
        if (!type)
            throw SyntaxError(result.path.className + " is not a known class");
        expect('{');
        if (!accept('}')) {
            do
                assignment(result.properties, type);
            while (accept(','));
            expect('}');
        }
        return result;
    }

    void assignment(NamedValues& values, const Class* type)
    {
        const std::string_view key = name("a name");
        expect('=');
        const Member* member = type ? type->property(key) : nullptr;
        values.set(member ? member->name : Name(key), value(member ? member->valueType() : CMPI_null));
    }

    std::string restOfQuoted()
    {
        std::string text;
        for (char c = next(); c != '"'; c = next())
            text += c == '\\' ? escaped() : c;
        return text;
    }

    char escaped()
    {
        const char c = next();
        if (c == '"' || c == '\\')
            return c;
        const auto byte = parseNumber<uint8_t>(mRest.substr(0, 2), 16);
        if (c != 'x' || mRest.size() < 2 || byte.value_or(0) == 0)
            fail(R"(\", \\ or \xNN)");
        mRest.remove_prefix(2);
        return static_cast<char>(*byte);
    }

    char next()
    {
        if (mRest.empty())
            fail("a closing quote");
        const char c = mRest.front();
        mRest.remove_prefix(1);
        return c;
    }

    std::string_view name(std::string_view meaning)
    {
        skipBlanks();
        const std::string_view word = until(" .,:={}\"");
        if (word.empty())
            fail(meaning);
        return word;
    }

    std::string_view peekUntil(std::string_view stops) const
    {
        return mRest.substr(0, mRest.find_first_of(stops));
    }

    std::string_view until(std::string_view stops)
    {
        const std::string_view word = peekUntil(stops);
        mRest.remove_prefix(word.size());
        return word;
    }

    void skipBlanks()
    {
        while (mRest.starts_with(' '))
            mRest.remove_prefix(1);
    }

    bool accept(char mark)
    {
        skipBlanks();
        if (!mRest.starts_with(mark))
            return false;
        mRest.remove_prefix(1);
        return true;
    }

    void expect(char mark)
    {
        if (!accept(mark))
            fail(fmt::format("'{}'", mark));
    }

    [[noreturn]] void fail(std::string_view expected) const
    {
        throw SyntaxError(fmt::format("expected {} at character {} of '{}'", expected,
                                      mText.size() - mRest.size() + 1, mText));
    }

    std::string_view mText;
    std::string_view mRest;
    const Schema& mSchema;
};

} // namespace

Path parsePath(std::string_view text, const Schema& schema)
{
    Reader reader(text, schema);
    Path path = reader.path();
    reader.expectEnd();
    return path;
}

Value parseValue(std::string_view text, CMPIType type, const Schema& schema)
{
    if (!isArray(type) && type != CMPI_instance)
        return parseScalar(text, type, schema);
    // The commas of a bare path separate keys, not elements.
    if (type == CMPI_refA && !text.empty() && !text.starts_with('{') && !text.starts_with('"'))
        return Value::array(CMPI_ref, {parsePath(text, schema)});

    Reader reader(text, schema);
    Value value =
        isArray(type) && !text.starts_with('{') ? reader.elements(elementOf(type)) : reader.value(type);
    reader.expectEnd();
    return value;
}

} // namespace quarn::broker
