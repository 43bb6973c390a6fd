// The generic association routines.
#include "cmpikit/associations.h"

#include "each_system.h"
#include "support/bindings.h"

using namespace quarn;

namespace {

/// One side of an association, with the callback of the form that is wanted.
struct Side {
    const char* className;
    const char* library;
    const char* role;
    PathsCallback paths;
    InstancesCallback instances;
};

struct Wish {
    Form form;
    int pAddAssoc;
    PropertyList properties;
};

CMPIArray* callBack(const Call& call, const Side& side, Path source, const Filer* filer, const Wish& wish)
{
    return checked([&](CMPIStatus* status) {
        if (wish.form == Form::Names)
            return side.paths(call.broker, call.context, source, filer, wish.pAddAssoc, status);
        return side.instances(call.broker, call.context, source, filer, wish.pAddAssoc, wish.properties,
                              status);
    });
}

struct Filters {
    const char* resultClass;
    const char* role;
    const char* resultRole;
};

CMPIStatus follow(const Call& call, const CMPIResult* result, Path source, const Side& a, const Side& b,
                  const Filters& filters, const Wish& wish)
{
    return answer(call.broker, result, [&] {
        const bool isA = equalsIgnoringCase(classOf(source), a.className);
        const Side& near = isA ? a : b;
        const Side& far = isA ? b : a;
        if (!equalsIgnoringCase(classOf(source), near.className) ||
            !passesRoleFilter(near.role, filters.role) || !passesRoleFilter(far.role, filters.resultRole))
            return;
        if (const Verdict verdict = verify(call, source, near.library))
            check(applyResultClass(call.broker, call.context, result,
                                   callBack(call, near, source, verdict.filer.get(), wish),
                                   arrayTypeOf(wish.form), filters.resultClass));
    });
}

Form formOf(int withInstances)
{
    return withInstances ? Form::Instances : Form::Names;
}

} // namespace

CMPIStatus enumerateAssociations(const CMPIBroker* broker, const CMPIContext* context,
                                 const CMPIResult* result, const CMPIObjectPath* classPath, int withInstances,
                                 const char** properties, const char* libraryName, PathsCallback paths,
                                 InstancesCallback instances)
{
    return answer(broker, result, [&] {
        const Call call{broker, context};
        const Side side{.paths = paths, .instances = instances};
        const Wish wish{formOf(withInstances), ASSOCIATION_OBJECTS, properties};
        const InstanceLibrary library(libraryName);
        kit::onEverySystem(call, classPath, [&](const Filer& filer) {
            for (Path source : pathsIn(library.enumerate(call, classPath, &filer, Form::Names)))
                returnAll(result, callBack(call, side, source, &filer, wish), wish.form);
        });
    });
}

CMPIStatus getAssociationInstance(const CMPIBroker* broker, const CMPIContext* context,
                                  const CMPIResult* result, const CMPIObjectPath* path,
                                  const char** properties, const char* associationClass, const char* libraryA,
                                  const char* libraryB, const char* roleA, const char* roleB)
{
    return answer(broker, result, [&] {
        Path a = keyReference(broker, path, roleA);
        Path b = keyReference(broker, path, roleB);
        if (!verify({broker, context}, a, libraryA) || !verify({broker, context}, b, libraryB))
            throw Error(CMPI_RC_ERR_NOT_FOUND, std::string(associationClass) + " Instance not found");
        returnInstance(result, checked([&](CMPIStatus* status) {
                           return newAssociationInstFromKeys(status, broker, path, associationClass, roleA, a,
                                                             roleB, b, properties);
                       }));
    });
}

// The server has already chosen the provider by the result class, which here names the association.
CMPIStatus associationReferences(const CMPIBroker* broker, const CMPIContext* context,
                                 const CMPIResult* result, const CMPIObjectPath* source,
                                 const char* /*resultClass*/, const char* role, int withInstances,
                                 const char** properties, const char* classA, const char* classB,
                                 const char* libraryA, const char* libraryB, const char* roleA,
                                 const char* roleB, InstancesCallback instancesFromA,
                                 InstancesCallback instancesFromB, PathsCallback pathsFromA,
                                 PathsCallback pathsFromB)
{
    return follow({broker, context}, result, source, {classA, libraryA, roleA, pathsFromA, instancesFromA},
                  {classB, libraryB, roleB, pathsFromB, instancesFromB}, {.role = role},
                  {formOf(withInstances), ASSOCIATION_OBJECTS, properties});
}

CMPIStatus associationAssociatorNames(const CMPIBroker* broker, const CMPIContext* context,
                                      const CMPIResult* result, const CMPIObjectPath* source,
                                      const char* resultClass, const char* role, const char* resultRole,
                                      const char* classA, const char* classB, const char* libraryA,
                                      const char* libraryB, const char* roleA, const char* roleB,
                                      PathsCallback fromA, PathsCallback fromB)
{
    return follow({broker, context}, result, source, {classA, libraryA, roleA, fromA},
                  {classB, libraryB, roleB, fromB}, {resultClass, role, resultRole},
                  {Form::Names, ASSOCIATION_FAR_ENDS});
}

CMPIStatus associationAssociators(const CMPIBroker* broker, const CMPIContext* context,
                                  const CMPIResult* result, const CMPIObjectPath* source,
                                  const char* resultClass, const char* role, const char* resultRole,
                                  const char** properties, const char* classA, const char* classB,
                                  const char* libraryA, const char* libraryB, const char* roleA,
                                  const char* roleB, InstancesCallback fromA, InstancesCallback fromB)
{
    return follow({broker, context}, result, source, {classA, libraryA, roleA, nullptr, fromA},
                  {classB, libraryB, roleB, nullptr, fromB}, {resultClass, role, resultRole},
                  {Form::Instances, ASSOCIATION_FAR_ENDS, properties});
}
