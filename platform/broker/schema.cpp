/*
 * Builds a checked class model from a table of standard classes and the MOF files of one
 * directory. Schema::load gathers the declarations, and the constructor then names the classes,
 * links superclasses, lets each class inherit, and checks the class names that members mention.
 * Each step relies on the one before. Afterwards a class holds its properties, keys and references
 * flattened, as pointers to Members owned by itself or an ancestor, while methods are still looked
 * up along the superclass chain. Broken rules throw a SchemaError with the place of the
 * declaration.
 */
#include "broker/schema.h"

#include "broker/tsv.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <set>

namespace quarn::broker {
namespace {

// Counts the steps to the root, which has depth 0. Among 3 classes an honest chain gives at most
// 2; if A and B name each other, the count reaches 4 and throws, where the loop would otherwise
// not end.
int depthOf(const Class& type, size_t classCount)
{
    size_t depth = 0;
    for (const Class* ancestor = type.superclass; ancestor; ancestor = ancestor->superclass)
        if (++depth > classCount)
            throw SchemaError(type.where, fmt::format("the ancestors of {} form a circle", type.name));
    return static_cast<int>(depth);
}

void checkProperty(const Class& type, const Member& property, const Member* inherited)
{
    const auto refuse = [&](std::string_view problem) {
        throw SchemaError(property.where, fmt::format("{}.{} {}", type.name, property.name.str(), problem));
    };
    // Runs before this property is entered, while type.properties holds the inherited ones and the
    // earlier own ones. Finding anything but the inherited member therefore means an earlier
    // declaration in the same class.
    if (type.property(property.name) != inherited)
        refuse("is declared twice");
    if (property.overrides && !inherited)
        refuse("overrides nothing");
    if (inherited && inherited->type != property.type)
        refuse(fmt::format("is {}, but inherited as {}", typeName(property.type), typeName(inherited->type)));
    // Keys are settled by the first class in a line that has some. Below it, a property may be a
    // key only if it redeclares an inherited key.
    if (property.key && !(inherited && inherited->key) && type.superclass && !type.superclass->keys.empty())
        refuse(fmt::format("is a new key, but {} already has keys", type.superclass->name));
    if (property.key && isArray(property.type))
        refuse("is an array and cannot be a key");
    if (elementOf(property.type) == CMPI_ref && (!type.association || isArray(property.type)))
        refuse("must be a single reference in an association");
}

// Parameters must agree in number, order, name and type. The classes they refer to are not
// compared.
void checkOverride(const Class& type, const Method& method, const Method& inherited)
{
    const auto refuse = [&](std::string_view problem) {
        throw SchemaError(method.where, fmt::format("{}.{} {}", type.name, method.name.str(), problem));
    };
    const auto same = [](const Member& a, const Member& b) {
        return sameName(a.name, b.name) && a.type == b.type;
    };
    if (method.returnType != inherited.returnType)
        refuse(fmt::format("is inherited as returning {}", typeName(inherited.returnType)));
    if (!std::ranges::equal(method.parameters, inherited.parameters, same))
        refuse("is inherited with other parameters");
}

// An override takes the place of the member it overrides, so a subclass keeps its parent's order:
// with keys A and B, redeclaring A gives A and B again. A null inherited is never found, and the
// member goes to the end, as does one that was not in this list before.
void replaceOrAppend(std::vector<const Member*>& members, const Member* inherited, const Member& member)
{
    const auto place = std::ranges::find(members, inherited);
    if (place == members.end())
        members.push_back(&member);
    else
        *place = &member;
}

/// The superclass must have inherited already.
void inherit(Class& type)
{
    const Class* parent = type.superclass;
    if (parent) {
        if (type.association && !parent->association)
            throw SchemaError(type.where,
                              fmt::format("{} is an association, but {} is not", type.name, parent->name));
        // The check above lets through only classes that agree with the parent or leave the mark
        // out, so taking the parent's value makes each subclass of an association one too.
        type.association = parent->association;
        type.indication |= parent->indication;
        type.properties = parent->properties;
        type.keys = parent->keys;
        type.references = parent->references;
    }
    for (Member& property : type.ownProperties) {
        const Member* inherited = parent ? parent->property(property.name) : nullptr;
        // Standard classes are taken as they are declared; the checks are for the others.
        if (!type.standard)
            checkProperty(type, property, inherited);
        // A redeclaration may leave out key or embedded and still has them. This must come before
        // the test of property.key below, or the redeclared key would not replace the parent's
        // entry in keys.
        if (inherited) {
            property.key |= inherited->key;
            property.embedded |= inherited->embedded;
        }
        type.properties[property.name] = &property;
        if (property.key)
            replaceOrAppend(type.keys, inherited, property);
        if (property.type == CMPI_ref)
            replaceOrAppend(type.references, inherited, property);
    }
    for (const Method& method : type.ownMethods)
        if (const Method* inherited = parent ? parent->method(method.name) : nullptr;
            inherited && !type.standard)
            checkOverride(type, method, *inherited);
}

} // namespace

const Member* Method::parameter(std::string_view parameterName) const
{
    for (const Member& candidate : parameters)
        if (sameName(candidate.name, parameterName))
            return &candidate;
    return nullptr;
}

// The map already holds the inherited properties, so there is no walk up the superclasses. Returns
// null for an unknown name.
const Member* Class::property(std::string_view propertyName) const
{
    const auto found = properties.find(propertyName);
    return found == properties.end() ? nullptr : found->second;
}

// The same lookup with a small cache per thread in front, for callers that pass the same pointer
// again and again. Names that are not found are not remembered, nor does a spelling that differs
// in case from the member's ever hit; both go to the map each time.
const Member* Class::property(const char* propertyName) const
{
    struct Remembered {
        // Classes count from 1, so 0 marks an empty slot. The test of the serial comes first and
        // keeps strcmp away from a null spelling.
        uint64_t serial = 0;
        const char* name = nullptr;
        const char* spelling = nullptr; ///< The member's, which lasts as long as the process.
        const Member* member = nullptr;
    };
    thread_local std::array<Remembered, 512> remembered;
    const auto address = reinterpret_cast<uintptr_t>(propertyName);
    // The serial spreads one name over the slots of different classes: in the low nine bits, which
    // choose the slot, serial 1 contributes 55 and serial 2 contributes 110. A collision only
    // overwrites the slot.
    const auto hash = static_cast<size_t>(address ^ address >> 9 ^ serial * 0x9e37);
    Remembered& slot = remembered[hash % remembered.size()];
    // The text is compared again: a caller may reuse a buffer for another name.
    if (slot.serial == serial && slot.name == propertyName && std::strcmp(propertyName, slot.spelling) == 0)
        return slot.member;
    const Member* member = property(std::string_view(propertyName));
    if (member)
        slot = {serial, propertyName, member->name.str().c_str(), member};
    return member;
}

// The class's own methods come first, so the nearest override wins.
const Method* Class::method(std::string_view methodName) const
{
    for (const Method& candidate : ownMethods)
        if (sameName(candidate.name, methodName))
            return &candidate;
    return superclass ? superclass->method(methodName) : nullptr;
}

// A class counts as its own ancestor here.
bool Class::isA(std::string_view ancestor) const
{
    return sameName(name, ancestor) || (superclass && superclass->isA(ancestor));
}

Schema::Schema(std::vector<Declaration> declarations)
{
    // The later steps store pointers to these elements, so the list is complete before the first
    // pointer is taken.
    for (Declaration& declaration : declarations)
        mClasses.push_back({std::move(declaration)});
    // Shared by all schemas in the process, so no two classes get the same serial and the cache in
    // Class::property cannot mistake a class for one that had its address before.
    static std::atomic<uint64_t> serials = 0;
    for (Class& type : mClasses)
        type.serial = ++serials;
    for (Class& type : mClasses)
        if (const auto [other, added] = mByName.emplace(type.name, &type); !added)
            throw SchemaError(type.where,
                              fmt::format("{} is already declared at {}", type.name, other->second->where));

    // Needs the complete mByName, which lets a class be declared before its superclass.
    for (Class& type : mClasses) {
        type.superclass = find(type.superclassName);
        if (!type.superclass && !type.superclassName.empty())
            throw SchemaError(
                type.where, fmt::format("{} has the unknown superclass {}", type.name, type.superclassName));
    }

    // Sorted by depth, so roots come first and inherit finds each parent finished. Classes of
    // equal depth cannot be ancestors of one another, so their order does not matter.
    std::set<std::pair<int, Class*>> ancestorsFirst;
    for (Class& type : mClasses)
        ancestorsFirst.emplace(depthOf(type, mClasses.size()), &type);
    for (const auto& [depth, type] : ancestorsFirst)
        inherit(*type);

    // Waits until inheritance is done, because it looks up the parent's flattened properties.
    for (const Class& type : mClasses)
        if (!type.standard)
            checkNamedClasses(type);
}

void Schema::checkNamedClasses(const Class& type) const
{
    // An empty className means that the member names no class, and passes.
    const auto checkKnown = [&](const Member& member) {
        if (!member.className.empty() && !find(member.className))
            throw SchemaError(member.where, fmt::format("{} names the unknown class {}", member.name.str(),
                                                        member.className));
    };
    for (const Method& method : type.ownMethods)
        std::ranges::for_each(method.parameters, checkKnown);
    for (const Member& property : type.ownProperties) {
        checkKnown(property);
        const Member* inherited = type.superclass ? type.superclass->property(property.name) : nullptr;
        // An override may narrow a reference: one inherited as referring to A may refer to A or a
        // subclass of it, but not to a superclass or an unrelated class.
        if (inherited && property.type == CMPI_ref && !isA(property.className, inherited->className))
            throw SchemaError(property.where,
                              fmt::format("{}.{} refers to {}, which is not a {}", type.name,
                                          property.name.str(), property.className, inherited->className));
    }
}

Schema Schema::load(const std::string& directory)
{
    // Standard classes go first, so when a MOF file repeats one, the error is placed in the MOF
    // file and points back to the table.
    std::vector<Declaration> declarations = readStandardClasses(directory + "/standard-classes.tsv");
    // A directory is listed in no particular order; the sorted set gives the same order of
    // declarations, and so the same first error, on each run.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().extension() == ".mof")
            files.insert(entry.path().string());
    for (const std::string& file : files)
        std::ranges::move(parseMof(readFile(file), file), std::back_inserter(declarations));
    return Schema(std::move(declarations));
}

const Class* Schema::find(std::string_view className) const
{
    const auto found = mByName.find(className);
    return found == mByName.end() ? nullptr : found->second;
}

// False if className is unknown, even when both names are the same.
bool Schema::isA(std::string_view className, std::string_view ancestor) const
{
    const Class* type = find(className);
    return type && type->isA(ancestor);
}

} // namespace quarn::broker
