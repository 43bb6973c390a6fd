// The generic association routines, and the blocks they are built of.
#pragma once

#include "cmpikit/kit.h"

/// What a callback is asked for, as `pAddAssoc`.
enum { ASSOCIATION_OBJECTS = 1, ASSOCIATION_FAR_ENDS = 2 };

using PathsCallback = CMPIArray* (*)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath* source,
                                     const Filer*, int pAddAssoc, CMPIStatus*);
using InstancesCallback = CMPIArray* (*)(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath* source,
                                         const Filer*, int pAddAssoc, const char** properties, CMPIStatus*);

// The routines finish the result.

/// A storage system that fails is logged; the others are delivered, and the first failure is the answer.
QUARN_API CMPIStatus enumerateAssociations(const CMPIBroker* broker, const CMPIContext* context,
                                           const CMPIResult* result, const CMPIObjectPath* classPath,
                                           int withInstances, const char** properties, const char* library,
                                           PathsCallback paths, InstancesCallback instances);
// The path names one association by the references to its two ends, so no source, callback or
// filter is taken. libraryA and roleA belong to one end, libraryB and roleB to the other. The last
// five arguments are all plain texts, so the compiler accepts them in a wrong order.
QUARN_API CMPIStatus getAssociationInstance(const CMPIBroker* broker, const CMPIContext* context,
                                            const CMPIResult* result, const CMPIObjectPath* path,
                                            const char** properties, const char* associationClass,
                                            const char* libraryA, const char* libraryB, const char* roleA,
                                            const char* roleB);
// The source may stand at either end, hence a callback for each direction: the FromA pair serves a
// source of classA, the FromB pair one of classB. withInstances chooses between the instance and
// the path callback of that pair. References are the association objects themselves, so
// resultClass restricts the association's class here and not the far end's. The instance callbacks
// come before the path callbacks, the reverse of enumerateAssociations.
QUARN_API CMPIStatus associationReferences(const CMPIBroker* broker, const CMPIContext* context,
                                           const CMPIResult* result, const CMPIObjectPath* source,
                                           const char* resultClass, const char* role, int withInstances,
                                           const char** properties, const char* classA, const char* classB,
                                           const char* libraryA, const char* libraryB, const char* roleA,
                                           const char* roleB, InstancesCallback instancesFromA,
                                           InstancesCallback instancesFromB, PathsCallback pathsFromA,
                                           PathsCallback pathsFromB);
// Associators are the far ends, so resultClass applies to them, and the two role filters depend on
// the direction. For a source of classA, role is held against roleA and resultRole against roleB;
// for one of classB, role is held against roleB and resultRole against roleA. The association
// class that a CMPI client may ask for has no parameter, so the caller has to deal with that
// filter.
QUARN_API CMPIStatus associationAssociatorNames(const CMPIBroker* broker, const CMPIContext* context,
                                                const CMPIResult* result, const CMPIObjectPath* source,
                                                const char* resultClass, const char* role,
                                                const char* resultRole, const char* classA,
                                                const char* classB, const char* libraryA,
                                                const char* libraryB, const char* roleA, const char* roleB,
                                                PathsCallback fromA, PathsCallback fromB);
// The counterpart of associationAssociatorNames that delivers whole instances: the direction and
// the roles work alike, but the callbacks are of the instance kind and properties stands between
// resultRole and classA. In CMPI a null property list means no restriction.
QUARN_API CMPIStatus associationAssociators(const CMPIBroker* broker, const CMPIContext* context,
                                            const CMPIResult* result, const CMPIObjectPath* source,
                                            const char* resultClass, const char* role, const char* resultRole,
                                            const char** properties, const char* classA, const char* classB,
                                            const char* libraryA, const char* libraryB, const char* roleA,
                                            const char* roleB, InstancesCallback fromA,
                                            InstancesCallback fromB);

// The building blocks leave it open.

QUARN_API CMPIArray* getPathsFromGivenPath(const CMPIBroker* broker, const CMPIContext* context,
                                           const CMPIObjectPath* source, const Filer* filer, void* hint1,
                                           void* hint2, int pAddAssoc, const char* farLibrary,
                                           const char* associationClass, const char* sourceRole,
                                           const char* farRole, CMPIStatus* status);
// A callback receives neither the far library nor the association class nor the roles, so a
// provider's callback can add them for its one direction and hand on the rest. From A to B the
// source role is A's and the far library and far role are B's; from B to A all three change over.
// Both values of pAddAssoc are non-zero, so compare it with the constants and do not test it as a
// truth value.
QUARN_API CMPIArray* getInstancesFromGivenPath(const CMPIBroker* broker, const CMPIContext* context,
                                               const CMPIObjectPath* source, const Filer* filer, void* hint1,
                                               void* hint2, int pAddAssoc, const char** properties,
                                               const char* farLibrary, const char* associationClass,
                                               const char* sourceRole, const char* farRole,
                                               CMPIStatus* status);

/// The answer of the library's existsImpl. A storage system that comes with it passes to the caller.
QUARN_API int verifyObject(const CMPIBroker* broker, const CMPIContext* context, const CMPIObjectPath* path,
                           const char* library, Filer** filer, CMPIStatus* status);
// Stricter than applyResultClass, which lets subclasses through as well. The answer and a failure
// travel separately, so look at the status before taking 0 to mean another class.
QUARN_API int classIsExact(CMPIStatus* status, const char* className, const CMPIObjectPath* path);
// The association's own role comes first and the client's second, the opposite of
// passesStringFilter, which takes the filter first. The order matters because a client may leave
// its role null, which in CMPI asks for no restriction.
QUARN_API int passesRoleFilter(const char* role, const char* requestedRole);

// Each role is the name of the reference key that holds the end after it. Exchanging both pairs
// still describes the same association, while exchanging only the ends describes a different one.
QUARN_API CMPIObjectPath* newAssociationPathFromKeys(CMPIStatus* status, const CMPIBroker* broker,
                                                     const CMPIObjectPath* namespacePath,
                                                     const char* associationClass, const char* role1,
                                                     const CMPIObjectPath* end1, const char* role2,
                                                     const CMPIObjectPath* end2);
// Takes the arguments of newAssociationPathFromKeys in the same order, with the property list
// added at the end, so a path and an instance of one association can be made from the same ends.
QUARN_API CMPIInstance* newAssociationInstFromKeys(CMPIStatus* status, const CMPIBroker* broker,
                                                   const CMPIObjectPath* namespacePath,
                                                   const char* associationClass, const char* role1,
                                                   const CMPIObjectPath* end1, const char* role2,
                                                   const CMPIObjectPath* end2, const char** properties);
// No roles are passed, since the element and the setting have fixed places. isDefault and
// isCurrent are numbers and not truth values: in CIM_ElementSettingData 1 means yes, 2 means no
// and 0 means unknown, so passing 0 for "no" would tell the client something else. Broker and
// status stand the other way round than in the two functions above.
QUARN_API CMPIInstance* settingDataInstFromKeys(const CMPIBroker* broker, CMPIStatus* status,
                                                const Filer* filer, const CMPIObjectPath* namespacePath,
                                                const CMPIObjectPath* element, const CMPIObjectPath* setting,
                                                const char** properties, const char* associationClass,
                                                uint16_t isDefault, uint16_t isCurrent);

// `type` is CMPI_refA or CMPI_instanceA. A null array and an element that was never set are passed over.
QUARN_API void createSimilarArray(const CMPIBroker* broker, const CMPIContext* context,
                                  const CMPIArray* model, CMPIType type, CMPIArray** array, CMPICount* count,
                                  CMPIStatus* status);
// Hands over the array without looking at classes; applyResultClass is the one that filters. As
// the result stays open, several arrays can be returned one after another before the caller
// finishes it. Failure shows only in the status.
QUARN_API void returnArray(const CMPIArray* array, const CMPIResult* result, CMPIType type,
                           CMPIStatus* status);
/// Returns the elements that are of the result class or of a subclass.
QUARN_API CMPIStatus applyResultClass(const CMPIBroker* broker, const CMPIContext* context,
                                      const CMPIResult* result, const CMPIArray* array, CMPIType type,
                                      const char* resultClass);
