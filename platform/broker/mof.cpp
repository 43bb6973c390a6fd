// A parser for the part of MOF that declares classes.
#include "broker/schema.h"

#include <fmt/format.h>

#include <cctype>
#include <utility>

namespace quarn::broker {
namespace {

bool isWordCharacter(char c)
{
    // isalnum is undefined for a negative char, which a byte above 127 can be, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Cuts the text into words, quoted literals and single marks.
class Tokens {
public:
    // Reads the first token at once, so that mToken holds the next one to be judged. The text and
    // the file name are borrowed and must outlive this object.
    Tokens(std::string_view text, const std::string& file) : mRest(text), mFile(file) { take(); }

    // Only the end of the text gives an empty token; even an empty literal still has its quotes.
    bool atEnd() const { return mToken.empty(); }
    std::string where() const { return fmt::format("{}:{}", mFile, mLine); }

    [[noreturn]] void fail(std::string_view expected) const
    {
        throw SchemaError(where(),
                          fmt::format("expected {}, found {}", expected, atEnd() ? "the end" : mToken));
    }

    bool accept(std::string_view token)
    {
        // Moves on only after a match, so callers can try one alternative after another. Keywords
        // match in any case, and a literal never matches a mark, because its quotes are part of
        // the token.
        if (!sameName(mToken, token))
            return false;
        take();
        return true;
    }

    void expect(std::string_view token)
    {
        if (!accept(token))
            fail(fmt::format("'{}'", token));
    }

    std::string_view word(std::string_view meaning)
    {
        if (atEnd() || !isWordCharacter(mToken.front()))
            fail(meaning);
        return take();
    }

    /// Everything up to and including `closer`, with adjacent literals joined and their quotes removed.
    std::string textUntil(std::string_view closer)
    {
        std::string text;
        while (!accept(closer)) {
            // The semicolon stops a forgotten closer from swallowing the rest of the file. The
            // loop tries the closer first, so a semicolon can be the closer itself.
            if (atEnd() || mToken == ";")
                fail(fmt::format("'{}'", closer));
            const std::string_view token = take();
            // Marks between literals are kept: { "a", "b" } becomes a,b while "a" "b" becomes ab.
            text += token.starts_with('"') ? token.substr(1, token.size() - 2) : token;
        }
        return text;
    }

private:
    std::string_view take()
    {
        // Skipping comes before the cut, so mLine is the line where the new mToken starts, and
        // that is what where() reports.
        skipBlanksAndComments();
        const std::string_view next = mRest.substr(0, tokenLength());
        mRest.remove_prefix(next.size());
        return std::exchange(mToken, next);
    }

    size_t tokenLength() const
    {
        if (mRest.empty())
            return 0;
        size_t length = 1;
        const char first = mRest.front();
        if (first == '"' || first == '\'') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. In "a\"b" the length goes 1, 2, 4, 5, and the result is 6.
            for (; length < mRest.size() && mRest[length] != '\n'; length += mRest[length] == '\\' ? 2U : 1U)
                if (mRest[length] == first)
                    return length + 1;
            throw SchemaError(where(), "a literal is not closed");
        }
        while (isWordCharacter(first) && length < mRest.size() && isWordCharacter(mRest[length]))
            ++length;
        return length;
    }

    void skipBlanksAndComments()
    {
        for (;;) {
            skip(mRest.find_first_not_of(" \t\r\n"));
            if (mRest.starts_with("//") || mRest.starts_with("#pragma")) {
                // Stops before the line break, which the next round skips and counts.
                skip(mRest.find('\n'));
            } else if (mRest.starts_with("/*")) {
                const size_t end = mRest.find("*/", 2);
                if (end == mRest.npos)
                    throw SchemaError(where(), "a comment is not closed");
                skip(end + 2);
            } else {
                return;
            }
        }
    }

    void skip(size_t length)
    {
        const std::string_view skipped = mRest.substr(0, length);
        mLine += std::ranges::count(skipped, '\n');
        mRest.remove_prefix(skipped.size());
    }

    std::string_view mRest;
    std::string_view mToken;
    const std::string& mFile;
    ptrdiff_t mLine = 1;
};

struct Qualifiers {
    NameMap<std::string> values;

    bool flag(std::string_view name, bool fallback = false) const
    {
        // A qualifier without a value is stored as an empty text and so counts as set: Key and
        // Key(true) are true, Key(false) is false, and a missing Key gives the fallback.
        return values.contains(name) ? !sameName(values.at(name), "false") : fallback;
    }

    std::string text(std::string_view name) const { return values.contains(name) ? values.at(name) : ""; }
};

Qualifiers readQualifiers(Tokens& tokens)
{
    Qualifiers qualifiers;
    if (!tokens.accept("["))
        return qualifiers;
    for (;;) {
        std::string& value = qualifiers.values[tokens.word("a qualifier")];
        if (tokens.accept("("))
            value = tokens.textUntil(")");
        else if (tokens.accept("{"))
            value = tokens.textUntil("}");

        const bool flavored = tokens.accept(":");
        // A colon allows any number of words up to the comma or bracket; without it a word here is
        // an error.
        while (!tokens.accept(",")) {
            if (tokens.accept("]"))
                return qualifiers;
            if (!flavored)
                tokens.fail("',' or ']'");
            tokens.word("a flavor");
        }
    }
}

/// What properties, methods and parameters all start with: qualifiers, type and name.
Member readMember(Tokens& tokens)
{
    const Qualifiers qualifiers = readQualifiers(tokens);
    const std::string where = tokens.where();
    const std::string typeWord(tokens.word("a type"));
    const bool reference = tokens.accept("ref");
    Member member{.name = tokens.word("a name"),
                  .type = reference ? CMPI_ref : typeNamed(typeWord),
                  .className = reference ? typeWord : qualifiers.text("EmbeddedInstance"),
                  .key = qualifiers.flag("Key"),
                  .embedded = qualifiers.flag("EmbeddedInstance") || qualifiers.flag("EmbeddedObject"),
                  .overrides = qualifiers.flag("Override"),
                  .in = qualifiers.flag("In", true),
                  .out = qualifiers.flag("Out"),
                  .description = qualifiers.text("Description"),
                  .where = where};
    if (member.type == CMPI_null)
        throw SchemaError(where, typeWord + " is not a type");
    // Checked before the brackets are read, as arrayOf would turn the string type into another
    // one.
    if (member.embedded && member.type != CMPI_string)
        throw SchemaError(where, "only a string can carry an embedded instance");
    if (tokens.accept("[")) {
        tokens.textUntil("]");
        member.type = arrayOf(member.type);
    }
    return member;
}

Method readMethod(Tokens& tokens, const Member& head)
{
    Method method{
        .name = head.name, .returnType = head.type, .description = head.description, .where = head.where};
    if (!tokens.accept(")")) {
        // After a comma another parameter must follow, so (uint8 A,) fails.
        do
            method.parameters.push_back(readMember(tokens));
        while (tokens.accept(","));
        tokens.expect(")");
    }
    tokens.expect(";");
    return method;
}

Declaration readClass(Tokens& tokens)
{
    const Qualifiers qualifiers = readQualifiers(tokens);
    Declaration declaration{.association = qualifiers.flag("Association"),
                            .indication = qualifiers.flag("Indication"),
                            .description = qualifiers.text("Description"),
                            .where = tokens.where()};
    tokens.expect("class");
    declaration.name = tokens.word("a class name");
    if (tokens.accept(":"))
        declaration.superclassName = tokens.word("a superclass");
    tokens.expect("{");
    while (!tokens.accept("}")) {
        Member member = readMember(tokens);
        // Properties and methods look alike up to the name; only the parenthesis tells them apart,
        // so the shared start is read first and then handed to readMethod.
        if (tokens.accept("(")) {
            declaration.ownMethods.push_back(readMethod(tokens, member));
            continue;
        }
        // A default value is read past and not kept.
        if (tokens.accept("="))
            tokens.textUntil(";");
        else
            tokens.expect(";");
        declaration.ownProperties.push_back(std::move(member));
    }
    tokens.expect(";");
    return declaration;
}

} // namespace

std::vector<Declaration> parseMof(std::string_view text, const std::string& file)
{
    std::vector<Declaration> declarations;
    Tokens tokens(text, file);
    while (!tokens.atEnd()) {
        // Qualifier declarations are skipped. Anything else must be a class, and readClass throws
        // if it is not.
        if (tokens.accept("qualifier"))
            tokens.textUntil(";");
        else
            declarations.push_back(readClass(tokens));
    }
    return declarations;
}

} // namespace quarn::broker
