/*
 * Compiles small MOF texts and checks the resulting schema, or the error that refuses them. The
 * first test packs many features into one text and looks at what the classes inherit and override.
 * The second adds one faulty declaration at a time to a valid base.
 */
#include "harness/matchers.h"

namespace quarn::test {
namespace {

using broker::Schema;

// Parses and resolves in one step, so a SchemaError from either stage reaches the test. The file
// name reappears in the expected messages.
Schema compile(const std::string& mof)
{
    return Schema(broker::parseMof(mof, "a.mof"));
}

TEST(Mof, ReadsClassesInAnyOrder)
{
    // B stands before its superclass A, so inheritance can only be resolved once the whole text is
    // read.
    const Schema schema = compile(R"mof(#pragma locale ("en_US")
        Qualifier Key : boolean = false, Scope(property, reference), Flavor(DisableOverride);
        /* a comment with a " and a ; */
        [Description("Two " "pieces; (one) \"]") : Translatable ToSubclass, Version("1.0")]
        class B : A {
            [Override("Id")] string id; // still a key
            [ValueMap{"1", "2"}, Key(false)] uint16 States[] = {1, 2};
            uint32 Run([IN(false), OUT] A REF Made[], [EmbeddedInstance("A")] string Goal);
        };
        class A { [Key] string Id; char16 Mark = ';'; };)mof");

    // The lookups here deliberately differ in case from the declarations.
    const broker::Class& b = *schema.find("b");
    EXPECT_TRUE(b.isA("a"));
    // Adjacent strings are joined, and the semicolon and bracket inside them must not end the
    // qualifier list.
    EXPECT_THAT(b.description, testing::StartsWith("Two pieces; (one)"));
    // B's id does not repeat Key but inherits it from A's Id, while Key(false) keeps States out.
    EXPECT_THAT(b.keys, ElementsAre(b.property("ID")));
    EXPECT_EQ(b.property("States")->type, CMPI_uint16A);
    EXPECT_EQ(b.property("Mark")->type, CMPI_char16);

    const broker::Member& made = *b.method("run")->parameter("made");
    EXPECT_EQ(std::tuple(made.type, made.in, made.out), std::tuple(CMPI_refA, false, true));
    // Goal is declared as a string; its EmbeddedInstance qualifier makes the value an instance.
    EXPECT_EQ(b.method("Run")->parameter("Goal")->valueType(), CMPI_instance);
}

TEST(Mof, RefusesWhatACompilerWould)
{
    const std::string base =
        "class A { [Key] string Id; uint16 Size; }; class Other { uint32 Run(string X); };\n"
        "[Association] class Link { [Key] A REF End; };\n";
    const std::pair<const char*, const char*> cases[] = {
        {"class B : Missing {};", "unknown superclass Missing"},
        {"class B : C {}; class C : B {};", "circle"},
        {"class a {};", "already declared at a.mof:1"},
        {"class B : A { uint32 Size; };", "B.Size is uint32, but inherited as uint16"},
        {"class B : A { [Key] uint16 Size; };", "new key"},
        {"class B { string X; string x; };", "declared twice"},
        {"class B : A { [Override(\"X\")] string X; };", "overrides nothing"},
        {"class B : Other { uint16 Run(string X); };", "inherited as returning uint32"},
        {"class B : Other { uint32 Run(string X[]); };", "other parameters"},
        {"class B : Other { uint32 Run(string X, string Y); };", "other parameters"},
        {"class B : Link { Other REF End; };", "not a A"},
        {"class B : Link { Missing REF Third; };", "unknown class Missing"},
        {"class B { uint32 Run(Missing REF X); };", "unknown class Missing"},
        {"class B { A REF End; };", "in an association"},
        {"class B { int X; };", "int is not a type"},
        {"class B { string X };", "expected ';', found }"},
        {"[Description(\"open] class B {};", "not closed"},
        {"class B {", "found the end"},
    };
    for (const auto& [mof, problem] : cases) {
        const std::string whole = base + mof;
        EXPECT_THAT([&] { compile(whole); }, testing::ThrowsMessage<broker::SchemaError>(
                                                 AllOf(testing::StartsWith("a.mof:3: "), HasSubstr(problem))))
            << mof;
    }
}

} // namespace
} // namespace quarn::test
