// The class repository: our MOF, and the facts about its standard ancestors.
#pragma once

#include "broker/name.h"
#include "broker/types.h"

#include <stdexcept>
#include <vector>

namespace quarn::broker {

/// The text starts with file and line.
struct SchemaError : std::runtime_error {
    SchemaError(const std::string& where, const std::string& problem)
        : std::runtime_error(where + ": " + problem)
    {
    }
};

/// A property, a reference or a method's parameter.
struct Member {
    Name name;
    CMPIType type = CMPI_null;
    std::string className; ///< What a reference or an EmbeddedInstance qualifier names.
    bool key = false;
    bool embedded = false; ///< Declared as a string that carries an instance.
    bool overrides = false;
    bool in = true;
    bool out = false;
    std::string description;
    std::string where;

    /// The type that the member's values have in CMPI.
    CMPIType valueType() const { return !embedded ? type : isArray(type) ? CMPI_instanceA : CMPI_instance; }
};

struct Method {
    Name name;
    CMPIType returnType = CMPI_null;
    std::vector<Member> parameters;
    std::string description;
    std::string where;

    const Member* parameter(std::string_view parameterName) const;
};

/// A class as it is written down, without what it inherits.
struct Declaration {
    std::string name;
    std::string superclassName;
    bool association = false;
    bool indication = false;
    bool standard = false; ///< The classes that its members name need not be in the repository.
    std::vector<Member> ownProperties;
    std::vector<Method> ownMethods;
    std::string description;
    std::string where;
};

struct Class : Declaration {
    const Class* superclass = nullptr;
    NameMap<const Member*> properties; ///< Inherited ones included, as in the next two.
    std::vector<const Member*> keys;
    std::vector<const Member*> references;
    uint64_t serial = 0; ///< Unique in the process, so that a class at the address of a freed one differs.

    const Member* property(std::string_view propertyName) const;
    /// The same, remembered for the pointer on this thread: providers name properties by the same literals.
    const Member* property(const char* propertyName) const;
    const Method* method(std::string_view methodName) const;
    bool isA(std::string_view ancestor) const;
};

class Schema {
public:
    /// Throws SchemaError for what a CIM server's MOF compiler would refuse.
    explicit Schema(std::vector<Declaration> declarations);
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    /// Reads standard-classes.tsv and every *.mof.
    static Schema load(const std::string& directory);

    const Class* find(std::string_view className) const;
    /// False if either class is unknown.
    bool isA(std::string_view className, std::string_view ancestor) const;
    const std::vector<Class>& classes() const { return mClasses; }

private:
    void checkNamedClasses(const Class& type) const;

    std::vector<Class> mClasses;
    NameMap<Class*> mByName;
};

/// `file` is only for the messages.
std::vector<Declaration> parseMof(std::string_view text, const std::string& file);

std::vector<Declaration> readStandardClasses(const std::string& file);

} // namespace quarn::broker
