// The blocks that association providers and the generic routines are built of.
#include "cmpikit/associations.h"

#include "support/bindings.h"
#include "thread_broker.h"

using namespace quarn;
using kit::threadBroker;

namespace {

struct Reference {
    const char* role;
    Path path;
};

CMPIObjectPath* linkPath(const CMPIBroker* broker, const char* namespaceName, const char* className,
                         Reference one, Reference other)
{
    CMPIObjectPath* path = newPath(broker, namespaceName, className);
    // By role, so that an association reads the same from whichever end it was found.
    if (std::string_view(other.role) < one.role)
        std::swap(one, other);
    for (const Reference& end : {one, other})
        addKey(path, end.role, toValue(broker, end.path));
    return path;
}

CMPIInstance* linkInstance(const CMPIBroker* broker, Path namespacePath, const char* className, Reference one,
                           Reference other, PropertyList properties)
{
    const auto key = [](const Reference& end) {
        return Key{end.role,
                   Datum(CMPIData{CMPI_ref, CMPI_goodValue, {.ref = const_cast<CMPIObjectPath*>(end.path)}})};
    };
    const char* namespaceName = namespaceOf(namespacePath);
    // Where the list asks for both ends, the ends make the path, and one built here would go unread.
    const auto path = [&] { return linkPath(broker, namespaceName, className, one, other); };
    const Key keys[] = {key(one), key(other)};
    return newInstance(broker, path, properties, keys, {namespaceName, className});
}

struct Step {
    Reference source;
    const char* farRole;
    const char* farLibrary;
    const char* associationClass;
    Form form;
    PropertyList properties;
};

CMPIArray* takeStep(const Call& call, const Filer* filer, Hint hint1, Hint hint2, int pAddAssoc,
                    const Step& step)
{
    const AssociatorLibrary library(step.farLibrary);
    Path source = step.source.path;
    if (pAddAssoc != ASSOCIATION_OBJECTS)
        return library.select(call, source, filer, hint1, hint2, step.form, step.properties);

    const CMPIArray* found = library.select(call, source, filer, hint1, hint2, Form::Names);
    if (!found)
        return nullptr;
    const CMPIBroker* broker = call.broker;
    const std::vector<Path> farEnds = pathsIn(found);
    CMPIArray* links = newArray(broker, farEnds.size(), arrayTypeOf(step.form));
    for (size_t i = 0; i < farEnds.size(); ++i) {
        const Reference far{step.farRole, farEnds[i]};
        setElement(broker, links, i,
                   step.form == Form::Names
                       ? toValue(broker, linkPath(broker, namespaceOf(source), step.associationClass,
                                                  step.source, far))
                       : toValue(broker, linkInstance(broker, source, step.associationClass, step.source, far,
                                                      step.properties)));
    }
    return links;
}

} // namespace

CMPIArray* getPathsFromGivenPath(const CMPIBroker* broker, const CMPIContext* context,
                                 const CMPIObjectPath* source, const Filer* filer, void* hint1, void* hint2,
                                 int pAddAssoc, const char* farLibrary, const char* associationClass,
                                 const char* sourceRole, const char* farRole, CMPIStatus* status)
{
    const Step step{{sourceRole, source}, farRole, farLibrary, associationClass, Form::Names};
    return guarded(broker, status, [&] {
        return takeStep({broker, context}, filer, hint1, hint2, pAddAssoc, step);
    });
}

CMPIArray* getInstancesFromGivenPath(const CMPIBroker* broker, const CMPIContext* context,
                                     const CMPIObjectPath* source, const Filer* filer, void* hint1,
                                     void* hint2, int pAddAssoc, const char** properties,
                                     const char* farLibrary, const char* associationClass,
                                     const char* sourceRole, const char* farRole, CMPIStatus* status)
{
    const Step step{{sourceRole, source}, farRole, farLibrary, associationClass, Form::Instances, properties};
    return guarded(broker, status, [&] {
        return takeStep({broker, context}, filer, hint1, hint2, pAddAssoc, step);
    });
}

int verifyObject(const CMPIBroker* broker, const CMPIContext* context, const CMPIObjectPath* path,
                 const char* library, Filer** filer, CMPIStatus* status)
{
    *filer = nullptr;
    return guarded(broker, status,
                   [&] { return InstanceLibrary(library)->mExists(broker, context, path, filer); });
}

int classIsExact(CMPIStatus* status, const char* className, const CMPIObjectPath* path)
{
    return guarded(threadBroker(), status,
                   [&] { return path && equalsIgnoringCase(classOf(path), className); });
}

int passesRoleFilter(const char* role, const char* requestedRole)
{
    return !requestedRole || !*requestedRole || equalsIgnoringCase(role, requestedRole);
}

CMPIObjectPath* newAssociationPathFromKeys(CMPIStatus* status, const CMPIBroker* broker,
                                           const CMPIObjectPath* namespacePath, const char* associationClass,
                                           const char* role1, const CMPIObjectPath* end1, const char* role2,
                                           const CMPIObjectPath* end2)
{
    return guarded(broker, status, [&] {
        return linkPath(broker, namespaceOf(namespacePath), associationClass, {role1, end1}, {role2, end2});
    });
}

CMPIInstance* newAssociationInstFromKeys(CMPIStatus* status, const CMPIBroker* broker,
                                         const CMPIObjectPath* namespacePath, const char* associationClass,
                                         const char* role1, const CMPIObjectPath* end1, const char* role2,
                                         const CMPIObjectPath* end2, const char** properties)
{
    return guarded(broker, status, [&] {
        return linkInstance(broker, namespacePath, associationClass, {role1, end1}, {role2, end2},
                            properties);
    });
}

CMPIInstance* settingDataInstFromKeys(const CMPIBroker* broker, CMPIStatus* status, const Filer*,
                                      const CMPIObjectPath* namespacePath, const CMPIObjectPath* element,
                                      const CMPIObjectPath* setting, const char** properties,
                                      const char* associationClass, uint16_t isDefault, uint16_t isCurrent)
{
    return guarded(broker, status, [&] {
        CMPIInstance* instance =
            linkInstance(broker, namespacePath, associationClass, {"ManagedElement", element},
                         {"SettingData", setting}, properties);
        if (isPropertyPresent("IsDefault", properties))
            setProperty(instance, "IsDefault", toValue(broker, isDefault));
        if (isPropertyPresent("IsCurrent", properties))
            setProperty(instance, "IsCurrent", toValue(broker, isCurrent));
        return instance;
    });
}

void createSimilarArray(const CMPIBroker* broker, const CMPIContext*, const CMPIArray* model, CMPIType type,
                        CMPIArray** array, CMPICount* count, CMPIStatus* status)
{
    guarded(broker, status, [&] {
        *count = model ? checked([&](CMPIStatus* own) { return model->ft->getSize(model, own); }) : 0;
        *array = newArray(broker, *count, type);
    });
}

void returnArray(const CMPIArray* array, const CMPIResult* result, CMPIType type, CMPIStatus* status)
{
    *status = applyResultClass(threadBroker(), nullptr, result, array, type, nullptr);
}

CMPIStatus applyResultClass(const CMPIBroker* broker, const CMPIContext*, const CMPIResult* result,
                            const CMPIArray* array, CMPIType type, const char* resultClass)
{
    const auto passes = [&](Path path) {
        return checked(
            [&](CMPIStatus* status) { return broker->eft->classPathIsA(broker, path, resultClass, status); });
    };
    const bool takesAll = !resultClass || !*resultClass;
    return statusOf(broker, [&] {
        for (const Datum& element : elementsOf(array)) {
            const CMPIInstance* instance = type == CMPI_instanceA ? element.instance() : nullptr;
            Path path = type == CMPI_refA ? element.reference() : nullptr;
            if (instance && (takesAll || passes(pathOf(instance))))
                returnInstance(result, instance);
            else if (path && (takesAll || passes(path)))
                returnPath(result, path);
        }
    });
}
