/*
 * Answers which profiles require which subprofiles from the rows of ALL_ASSOCIATIONS. Each reach
 * function gathers the InstanceIDs on the other side of the matching rows, lookUpAll fetches those
 * objects from the far library, and answerWith turns them into links where links are wanted.
 */
#include "requirements.h"
#include "support/association_provider.h"
#include "support/profiles.h"

using namespace quarn;

namespace {

constexpr const char* subProfileLibrary = "libregisteredsubprofilecore.so";

/// The objects with these InstanceIDs, in this order.
CMPIArray* lookUpAll(const Scope& scope, const char* file, const std::vector<const char*>& ids, Form form,
                     PropertyList properties = nullptr)
{
    const AssociatorLibrary library(file);
    // The array has one slot per ID from the start, so an ID that finds nothing has to throw;
    // skipping it would leave a hole.
    CMPIArray* objects = newArray(scope.broker(), ids.size(), arrayTypeOf(form));
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::vector<Datum> found =
            elementsOf(library.select(scope.call(), scope.path(), nullptr, ids[i], {}, form, properties));
        if (found.empty())
            throw Error(std::string(file) + " does not know " + ids[i]);
        // Only the first match is taken, so an ID gives one object even if the library returns
        // more.
        setElement(scope.broker(), objects, i, {found.front().type(), found.front().data().value});
    }
    return objects;
}

CMPIArray* fromProfile(const Traversal& from)
{
    const std::string id = from.key("InstanceID");
    std::vector<const char*> required;
    // A profile with three rows gives three subprofiles in row order; without a matching row the
    // answer is an empty array, not null.
    for (const SPRP& row : ALL_ASSOCIATIONS)
        if (id == row.mProfile.mID)
            required.push_back(row.mSubProfile.mID);
    return from.answerWith(lookUpAll(from, subProfileLibrary, required, from.farForm(), from.properties()));
}

CMPIArray* fromSubProfile(const Traversal& from)
{
    const std::string id = from.key("InstanceID");
    std::vector<const char*> requiring;
    for (const SPRP& row : ALL_ASSOCIATIONS)
        if (id == row.mSubProfile.mID)
            requiring.push_back(row.mProfile.mID);
    return from.answerWith(lookUpAll(from, profileLibrary, requiring, from.farForm(), from.properties()));
}

/// In the order of our table, which is not the library's.
std::vector<Path> allProfiles(const Call& call, Path classPath, const Filer*)
{
    std::vector<const char*> ids;
    for (const Profile& profile : ALL_PROFILES)
        ids.push_back(profile.mID);
    // Names are enough, because the walk needs only the paths of its sources.
    return pathsIn(lookUpAll({call, classPath, nullptr}, profileLibrary, ids, Form::Names));
}

constexpr Association association{
    .a = {profileClass, "Antecedent", profileLibrary, fromProfile},
    .b = {"QUARN_RegisteredSubProfile", "Dependent", subProfileLibrary, fromSubProfile},
    .walk = Walk::AgentWide,
    .sources = allProfiles,
    .reading = {.notFound = "QUARN_SubProfileRequiresProfileInstance not found"},
    .references = Flow::Own,
    .associators = Flow::Own,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_SubProfileRequiresProfile, association)
