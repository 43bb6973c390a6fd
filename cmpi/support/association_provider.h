// A provider of one association class, described as a table: two ends, and how each finds the other.
#pragma once

#include "support/bindings.h"
#include "support/builders.h"
#include "support/provider.h"

namespace quarn {

class Traversal;

struct End {
    const char* className;
    const char* role;
    const char* library;

    /// The answer for a source at this end, mostly `return from.ask(CODE, from.key("DeviceID"));`, or null
    /// for nothing. Without one, the far library is asked with no hints.
    CMPIArray* (*reach)(const Traversal& from) = nullptr;

    /// When not 0, the provider's own flows take only objects for which existsImpl answers this.
    int kind = 0;
    /// Replaces the library's existence check in the provider's own flows.
    Verdict (*exists)(const Call&, Path) = nullptr;
};

enum class Side { A, B };

/// How an enumeration goes through the storage systems.
enum class Walk {
    Generic,            ///< By libcmpikit: the first that fails is the answer, after the others' objects.
    StopAtFailure,      ///< The first failure ends it.
    SkipFailingSystems, ///< One that cannot list the sources is only logged; a later failure ends it.
    AgentWide,          ///< The sources belong to no storage system, and are listed once.
};

/// Who serves references or associators.
enum class Flow {
    Generic,        ///< libcmpikit.
    Own,            ///< The provider, which leaves the result to the server to finish.
    OwnAndFinished, ///< The provider, which finishes the result.
};

/// The provider's own reading of one association. It is enough that both ends exist.
struct Reading {
    const char* notFound = nullptr;   ///< Without this text, libcmpikit does the reading.
    std::optional<Side> checkedFirst; ///< By default end a, or the enumerated end when libcmpikit reads.
    bool onOneSystem = false;
};

/// The two ends of one association object.
struct Link {
    Path a;
    Path b;
};

struct Association {
    End a;
    End b;
    const char* className = nullptr; ///< By default the provider's name.

    Side enumerated = Side::A;
    Walk walk = Walk::Generic;
    /// For an own walk that starts from other objects than those the library enumerates. `filer` is null in
    /// an agent-wide one.
    std::vector<Path> (*sources)(const Call&, Path classPath, const Filer* filer) = nullptr;

    Reading reading;
    Flow references = Flow::Generic;
    Flow associators = Flow::Generic;

    /// What an instance has besides its two references.
    void (*properties)(InstanceBuilder&, const Link&) = nullptr;
    Empties empties;
    /// Whether it ties an element (a) to its current and default setting (b).
    bool isSettingData = false;

    MissingMutexLog missingMutexLog;
};

CMPIInstance* linkInstance(const Association& association, const Scope& scope, const Link& link,
                           PropertyList properties);

/// One step from a source object, which is path(), to the other end.
class Traversal : public Scope {
public:
    enum class Wanted { Links, FarEnds };

    Traversal(const Scope& source, const Association& association, Side side, Wanted wanted, Form form,
              PropertyList properties, int kind = 0)
        : Scope(source), mAssociation(association), mSide(side), mWanted(wanted), mForm(form),
          mProperties(properties), mKind(kind)
    {
    }

    std::string key(const char* name) const { return keyText(path(), name); }
    /// The name within the source's InstanceID.
    std::string nameInInstanceId() const { return splitInstanceId(key("InstanceID")).name; }
    /// The text that one of libcmpikit's key getters takes from the source. It may be none.
    Text keyBy(char* (*getter)(const CMPIBroker*, const CMPIObjectPath*, CMPIStatus*)) const;
    /// What the source's existsImpl answers.
    int kind() const;

    /// Asks the far library with these hints, and gives what the request wants of its answer.
    CMPIArray* ask(Hint hint1 = {}, Hint hint2 = {}) const;

    // For a provider that finds the far ends itself.
    bool wantsLinks() const { return mWanted == Wanted::Links; }
    Form form() const { return mForm; }
    /// The form in which the far ends are needed: links are made from their paths.
    Form farForm() const { return wantsLinks() ? Form::Names : mForm; }
    PropertyList properties() const { return mProperties; }
    /// What the request wants of far ends that are given in farForm().
    CMPIArray* answerWith(CMPIArray* farEnds) const;

    /// The whole step, as the source's end describes it.
    CMPIArray* run() const;

private:
    const Association& mAssociation;
    Side mSide;
    Wanted mWanted;
    Form mForm;
    PropertyList mProperties;
    int mKind;
};

class AssociationProvider : public Provider {
public:
    AssociationProvider(const char* name, const Association& association);

    const Association& association() const { return mAssociation; }

    CMPIStatus enumerate(const Request& request) override;
    CMPIStatus getInstance(const Request& request) override;
    CMPIStatus references(const Request& request, const Route& route) override;
    CMPIStatus associators(const Request& request, const Route& route) override;

private:
    Association mAssociation;
};

} // namespace quarn

#define QUARN_ASSOCIATION_PROVIDER(Class, association)                                                       \
    QUARN_NEEDS_KIND(ASSOCIATION, "An association provider");                                                \
    QUARN_REFUSES_KIND(INDICATION, "An association provider", ", or make it a QUARN_POLLING_PROVIDER");      \
    QUARN_REFUSES_KIND(METHOD, "An association provider", "");                                               \
    QUARN_PROVIDER(Class, quarn::AssociationProvider, association)
