/*
 * Answers enumeration, reading, references and associators for an association class from its
 * table. A request goes either to libcmpikit, whose routines may call back into traverse, or to
 * the flows here: walk, read and follow. Apart from reading, both routes take a Traversal per
 * source, whose run calls the end's reach function or asks the far library without hints. The
 * outcome is the far ends themselves or link objects made with them. The callbacks find the table
 * through thisProvider, so they depend on the library having a single provider.
 */
#include "support/association_provider.h"

#include "cmpikit/associations.h"

namespace quarn {
namespace {

using Wanted = Traversal::Wanted;

Side opposite(Side side)
{
    return side == Side::A ? Side::B : Side::A;
}

const End& endOf(const Association& association, Side side)
{
    return side == Side::A ? association.a : association.b;
}

// Association objects

Path linkPath(const Association& association, const Scope& scope, const Link& link)
{
    // Link holds the ends as a and b whichever side the step began on, so each path lands under
    // its own role.
    return checked([&](CMPIStatus* status) {
        return newAssociationPathFromKeys(status, scope.broker(), scope.path(), association.className,
                                          association.a.role, link.a, association.b.role, link.b);
    });
}

// These extras are added only by linkInstance, so ask uses this to tell when instances made by
// libcmpikit would lack them.
bool addsToInstances(const Association& association)
{
    return association.properties || association.empties.table() || association.isSettingData;
}

// The callbacks of the generic routines. They carry no data, but a library has only one association.

CMPIArray* traverse(const Scope& source, Side side, int pAddAssoc, Form form, PropertyList properties,
                    CMPIStatus* status)
{
    return guarded(source.broker(), status, [&] {
        // The cast is unchecked: these callbacks may be handed out only by an AssociationProvider
        // that is also the library's thisProvider.
        const Association& association = static_cast<AssociationProvider&>(thisProvider()).association();
        const Wanted wanted = pAddAssoc == ASSOCIATION_OBJECTS ? Wanted::Links : Wanted::FarEnds;
        return Traversal(source, association, side, wanted, form, properties).run();
    });
}

// The side is a template argument because the callback signature has no room for it; each side
// gets a function of its own.
template <Side side>
CMPIArray* getPathsFrom(const CMPIBroker* broker, const CMPIContext* context, Path source, const Filer* filer,
                        int pAddAssoc, CMPIStatus* status)
{
    return traverse({{broker, context}, source, filer}, side, pAddAssoc, Form::Names, nullptr, status);
}

template <Side side>
CMPIArray* getInstancesFrom(const CMPIBroker* broker, const CMPIContext* context, Path source,
                            const Filer* filer, int pAddAssoc, PropertyList properties, CMPIStatus* status)
{
    return traverse({{broker, context}, source, filer}, side, pAddAssoc, Form::Instances, properties, status);
}

/// The generic routines take the callbacks of both forms, with none in place of those that are not needed.
struct Callbacks {
    PathsCallback paths;
    InstancesCallback instances;
};

Callbacks callbacksOf(Side side, Form form)
{
    if (form == Form::Names)
        return {side == Side::A ? getPathsFrom<Side::A> : getPathsFrom<Side::B>, nullptr};
    return {nullptr, side == Side::A ? getInstancesFrom<Side::A> : getInstancesFrom<Side::B>};
}

// The provider's own flows

bool isOfClass(Path path, const End& end)
{
    return checked([&](CMPIStatus* status) { return classIsExact(status, end.className, path); });
}

/// Whether the object exists and may stand at this end.
Verdict admit(const Call& call, const End& end, Path path)
{
    if (end.kind != 0 && !isOfClass(path, end))
        return {};
    Verdict verdict = end.exists ? end.exists(call, path) : verify(call, path, end.library);
    // An object of the wrong kind counts as absent: if the end wants kind 2 and the verdict says
    // 1, the caller gets an empty verdict. For an end of kind 0 the verdict passes unchanged.
    return end.kind == 0 || verdict.kind == end.kind ? std::move(verdict) : Verdict{};
}

void returnLinksOf(const Request& request, const Association& association, const std::vector<Path>& sources,
                   const Filer* filer)
{
    // Links go to the result source by source, so those of earlier sources have already been
    // handed over when a later one fails.
    for (Path source : sources) {
        const Traversal traversal({request, source, filer}, association, association.enumerated,
                                  Wanted::Links, request.form, request.properties);
        returnAll(request.result, traversal.run(), request.form);
    }
}

// Lists the sources at the enumerated end, then returns the links of each, either once per storage
// system or once for the whole agent.
void walk(const Request& request, const Association& association)
{
    const End& end = endOf(association, association.enumerated);
    const InstanceLibrary library(end.library);
    // Some libraries serve several classes, and tell by the path which one is meant.
    Path classPath = checked([&](CMPIStatus* status) {
        return getClassObjectPath(request.broker, request.context, request.path, end.className, status);
    });
    const auto sourcesOn = [&](const Filer* filer) {
        return association.sources ? association.sources(request, classPath, filer)
                                   : pathsIn(library.enumerate(request, classPath, filer, Form::Names));
    };

    // This has to come before the loop: agent-wide sources are listed with a null filer, and
    // looping over the systems would return the same links once per system.
    if (association.walk == Walk::AgentWide)
        return returnLinksOf(request, association, sourcesOn(nullptr), nullptr);

    for (const Filer& filer : managedSystems(request, request.path)) {
        CMPIStatus status;
        // Only the listing is guarded on its own. returnLinksOf stays outside, so a failure while
        // following links ends the walk even with SkipFailingSystems.
        const std::vector<Path> sources = guarded(request.broker, &status, [&] { return sourcesOn(&filer); });
        if (status.rc != CMPI_RC_OK && association.walk == Walk::SkipFailingSystems)
            logFailedSystem(request.broker, association.className, filer, status);
        else
            check(status);
        returnLinksOf(request, association, sources, &filer);
    }
}

void read(const Request& request, const Association& association)
{
    const Reading& reading = association.reading;
    // The path of an association object carries its two ends as reference keys named after the
    // roles.
    const Link link{keyReference(request.broker, request.path, association.a.role),
                    keyReference(request.broker, request.path, association.b.role)};
    const auto admitEnd = [&](Side side) {
        return admit(request, endOf(association, side), side == Side::A ? link.a : link.b);
    };

    const Side checkedFirst = reading.checkedFirst.value_or(Side::A);
    const Verdict first = admitEnd(checkedFirst);
    // The second end is looked up only when the first was admitted; otherwise an empty verdict
    // takes its place, so the test of second below covers both ends.
    const Verdict second = first ? admitEnd(opposite(checkedFirst)) : Verdict{};
    // With onOneSystem, two ends that both exist still count as not found when their filers
    // differ.
    if (!second || (reading.onOneSystem && !areFilersSame(first.filer.get(), second.filer.get())))
        throw Error(CMPI_RC_ERR_NOT_FOUND, reading.notFound);
    // The instance is built on the system of the end checked last: b by default, a when
    // checkedFirst is Side::B. The scope only points at that filer, so second has to outlive it.
    const Scope scope(request, request.path, second.filer.get());
    returnInstance(request.result, linkInstance(association, scope, link, request.properties));
}

/// Null when the source is of neither class, does not fit the roles, or does not exist.
CMPIArray* followFromSource(const Request& request, const Association& association, const Route& route,
                            Wanted wanted)
{
    // The first end whose class matches decides, as each path after the match returns. If both
    // ends had the same class, the source would always be taken for a.
    for (const Side side : {Side::A, Side::B}) {
        const End& end = endOf(association, side);
        if (!isOfClass(request.path, end))
            continue;
        // The source's end must fit role and the far end resultRole. Testing this before admit
        // spares the existence check for a request that the roles rule out.
        if (!passesRoleFilter(end.role, route.role) ||
            !passesRoleFilter(endOf(association, opposite(side)).role, route.resultRole))
            return nullptr;
        const Verdict verdict = admit(request, end, request.path);
        if (!verdict)
            return nullptr;
        // The scope points at the filer held by verdict, so the step has to run while verdict is
        // alive. Passing on verdict.kind lets Traversal::kind answer without a second check.
        const Scope source(request, request.path, verdict.filer.get());
        return Traversal(source, association, side, wanted, request.form, request.properties, verdict.kind)
            .run();
    }
    return nullptr;
}

CMPIStatus follow(const Request& request, const Association& association, const Route& route, Wanted wanted,
                  Flow flow)
{
    const auto work = [&] {
        const CMPIArray* found = followFromSource(request, association, route, wanted);
        if (wanted == Wanted::Links)
            returnAll(request.result, found, request.form);
        else
            check(applyResultClass(request.broker, request.context, request.result, found,
                                   arrayTypeOf(request.form), route.resultClass));
    };
    // Both turn a failure in work into a status; only answer is given the result, so that it can
    // finish it.
    return flow == Flow::OwnAndFinished ? answer(request.broker, request.result, work)
                                        : statusOf(request.broker, work);
}

} // namespace

CMPIInstance* linkInstance(const Association& association, const Scope& scope, const Link& link,
                           PropertyList properties)
{
    CMPIInstance* instance = checked([&](CMPIStatus* status) {
        // filer() gives a reference, so a setting-data association needs a scope with a storage
        // system and cannot be walked agent-wide.
        if (association.isSettingData)
            return settingDataInstFromKeys(scope.broker(), status, &scope.filer(), scope.path(), link.a,
                                           link.b, properties, association.className, 1, 1);
        return newAssociationInstFromKeys(status, scope.broker(), scope.path(), association.className,
                                          association.a.role, link.a, association.b.role, link.b, properties);
    });
    // The builder works on the instance made above, so what it sets is in the object returned
    // below.
    InstanceBuilder out(scope, instance, properties);
    if (association.properties)
        association.properties(out, link);
    out.setEmpties(association.empties);
    return instance;
}

Text Traversal::keyBy(char* (*getter)(const CMPIBroker*, const CMPIObjectPath*, CMPIStatus*)) const
{
    return checked([&](CMPIStatus* status) { return Text(getter(broker(), path(), status)); });
}

int Traversal::kind() const
{
    // 0 means that no kind was passed in, so the source's own library is asked, and asked again on
    // each call.
    return mKind != 0 ? mKind : verify(call(), path(), endOf(mAssociation, mSide).library).kind;
}

CMPIArray* Traversal::ask(Hint hint1, Hint hint2) const
{
    const End& near = endOf(mAssociation, mSide);
    const End& far = endOf(mAssociation, opposite(mSide));
    // libcmpikit would make link instances without the association's extras. So the far ends are
    // fetched as names, and answerWith builds each instance through linkInstance. Links wanted as
    // names, and far ends in either form, take the route below.
    if (wantsLinks() && mForm == Form::Instances && addsToInstances(mAssociation))
        return answerWith(
            AssociatorLibrary(far.library).select(call(), path(), mFiler, hint1, hint2, Form::Names));

    // With this flag libcmpikit itself returns links where they are wanted, so its answer must not
    // go through answerWith again.
    const int pAddAssoc = wantsLinks() ? ASSOCIATION_OBJECTS : ASSOCIATION_FAR_ENDS;
    return checked([&](CMPIStatus* status) {
        if (mForm == Form::Names)
            return getPathsFromGivenPath(broker(), call().context, path(), mFiler, hint1.value(),
                                         hint2.value(), pAddAssoc, far.library, mAssociation.className,
                                         near.role, far.role, status);
        return getInstancesFromGivenPath(broker(), call().context, path(), mFiler, hint1.value(),
                                         hint2.value(), pAddAssoc, mProperties, far.library,
                                         mAssociation.className, near.role, far.role, status);
    });
}

CMPIArray* Traversal::answerWith(CMPIArray* farEnds) const
{
    // Far ends pass through untouched when they are what the request wants, and null stays null
    // instead of becoming an empty array.
    if (!wantsLinks() || !farEnds)
        return farEnds;
    const std::vector<Path> paths = pathsIn(farEnds);
    CMPIArray* links = newArray(broker(), paths.size(), arrayTypeOf(mForm));
    for (size_t i = 0; i < paths.size(); ++i) {
        // The source keeps its own side: from b, with far ends x and y, the links are {x, source}
        // and {y, source}.
        const Link link = mSide == Side::A ? Link{path(), paths[i]} : Link{paths[i], path()};
        setElement(broker(), links, i,
                   mForm == Form::Names
                       ? toValue(broker(), linkPath(mAssociation, *this, link))
                       : toValue(broker(), linkInstance(mAssociation, *this, link, mProperties)));
    }
    return links;
}

CMPIArray* Traversal::run() const
{
    const End& end = endOf(mAssociation, mSide);
    return end.reach ? end.reach(*this) : ask();
}

AssociationProvider::AssociationProvider(const char* name, const Association& association)
    : Provider(name, association.missingMutexLog), mAssociation(association)
{
    // mAssociation is the provider's own copy, so the constexpr table stays as it is. The flows
    // use className without testing it, so it must be filled in before the first request; only the
    // pointer is kept, so name has to outlive the provider.
    if (!mAssociation.className)
        mAssociation.className = name;
}

CMPIStatus AssociationProvider::enumerate(const Request& request)
{
    if (mAssociation.walk != Walk::Generic)
        return answer(request.broker, request.result, [&] { walk(request, mAssociation); });
    // The generic enumeration needs callbacks for the enumerated side only, and the one for the
    // other form is null.
    const Callbacks from = callbacksOf(mAssociation.enumerated, request.form);
    return enumerateAssociations(
        request.broker, request.context, request.result, request.path, request.form == Form::Instances,
        request.properties, endOf(mAssociation, mAssociation.enumerated).library, from.paths, from.instances);
}

CMPIStatus AssociationProvider::getInstance(const Request& request)
{
    if (mAssociation.reading.notFound)
        return answer(request.broker, request.result, [&] { read(request, mAssociation); });
    // The default differs from that of read: with enumerated set to Side::B and no checkedFirst,
    // b's library and role are passed first and a's second.
    const Side checkedFirst = mAssociation.reading.checkedFirst.value_or(mAssociation.enumerated);
    const End& first = endOf(mAssociation, checkedFirst);
    const End& second = endOf(mAssociation, opposite(checkedFirst));
    return getAssociationInstance(request.broker, request.context, request.result, request.path,
                                  request.properties, mAssociation.className, first.library, second.library,
                                  first.role, second.role);
}

CMPIStatus AssociationProvider::references(const Request& request, const Route& route)
{
    if (mAssociation.references != Flow::Generic)
        return follow(request, mAssociation, route, Wanted::Links, mAssociation.references);
    const End& a = mAssociation.a;
    const End& b = mAssociation.b;
    // The source may stand at either end, so callbacks for both sides are passed. Of the four, the
    // two for the other form are null.
    const Callbacks fromA = callbacksOf(Side::A, request.form);
    const Callbacks fromB = callbacksOf(Side::B, request.form);
    return associationReferences(request.broker, request.context, request.result, request.path,
                                 route.resultClass, route.role, request.form == Form::Instances,
                                 request.properties, a.className, b.className, a.library, b.library, a.role,
                                 b.role, fromA.instances, fromB.instances, fromA.paths, fromB.paths);
}

CMPIStatus AssociationProvider::associators(const Request& request, const Route& route)
{
    if (mAssociation.associators != Flow::Generic)
        return follow(request, mAssociation, route, Wanted::FarEnds, mAssociation.associators);
    const End& a = mAssociation.a;
    const End& b = mAssociation.b;
    // libcmpikit has a separate routine for names here, unlike for references, so the callbacks
    // are passed directly and none is null.
    if (request.form == Form::Names)
        return associationAssociatorNames(request.broker, request.context, request.result, request.path,
                                          route.resultClass, route.role, route.resultRole, a.className,
                                          b.className, a.library, b.library, a.role, b.role,
                                          getPathsFrom<Side::A>, getPathsFrom<Side::B>);
    return associationAssociators(request.broker, request.context, request.result, request.path,
                                  route.resultClass, route.role, route.resultRole, request.properties,
                                  a.className, b.className, a.library, b.library, a.role, b.role,
                                  getInstancesFrom<Side::A>, getInstancesFrom<Side::B>);
}

} // namespace quarn
