/*
 * Calls the C entry points of an implementation library inside a broker call and turns their
 * results into C++ values. A member first looks up its symbol with entry, then runs the function
 * through respond, which also collects the status; exists uses inCall directly, as its entry point
 * has no status. The enumerating and associating members share list, which adds the storage system
 * and the conversion of the array. Arguments and results are converted inside the body, while the
 * broker call is still under way.
 */
#include "harness/implementation_library.h"

#include "broker/conformance.h"
#include "broker/convert.h"
#include "cmpikit/implementation.h"
#include "harness/prefix.h"

namespace quarn::test {

using namespace broker;

namespace {

using OwnedFiler = std::unique_ptr<Filer, decltype(&freeFiler)>;

// An empty name gives an owner of null, which list passes on as a null filer. A name that cannot
// be resolved throws with the text of the status, so a test does not mistake it for a library's
// answer.
OwnedFiler findFiler(const Call& call, const Path& source, const std::string& system)
{
    if (system.empty())
        return {nullptr, freeFiler};
    CMPIStatus status{};
    OwnedFiler filer(getFilerByName(&status, call.broker, call.context, toCmpi(source), system.c_str(), 0),
                     freeFiler);
    if (!filer)
        throw std::runtime_error(toText(fromCmpi(status)));
    return filer;
}

/// What a provider's start-up and entry do before they reach a library.
void inCall(Broker& cim, const std::function<void(const Call&)>& body)
{
    // The kit and the thread are given the broker before startQUARNI runs, and the body runs only
    // if that returned 1.
    cim.withCall([&](const Call& call) {
        initCMPIKit(call.broker);
        setThreadBroker(call.broker);
        char reason[256] = {};
        // Passing 255 of the 256 zeroed bytes leaves a terminator at the end, whatever is written
        // before it.
        if (startQUARNI(reason, sizeof reason - 1) != 1)
            throw std::runtime_error(reason);
        body(call);
    });
}

// The body receives the call and a status to hand to the entry point, and returns the value. An
// exception from start-up or from the body passes through, and then there is no Response at all.
template <class T, class Body>
Response<T> respond(Broker& cim, Body body)
{
    Response<T> response;
    inCall(cim, [&](const Call& call) {
        CMPIStatus status{CMPI_RC_ERR_FAILED, nullptr};
        T value = body(call, &status);
        // The status is read only after the body has returned, because the entry point fills it
        // in.
        response = {fromCmpi(status), std::move(value)};
    });
    response.finished = true;
    return response;
}

// list chooses between the two overloads by its element type: this one keeps just the path, the
// next the whole instance. Both put the path through checkComplete first.
void append(std::vector<Path>& paths, const Value& element)
{
    checkComplete(element.path());
    paths.push_back(element.path());
}

void append(std::vector<Instance>& instances, const Value& element)
{
    checkComplete(element.instance().path);
    instances.push_back(element.instance());
}

/// Calls an entry point that takes a path and a storage system, then `rest`, and returns an array.
template <class T, class Function, class... Rest>
Response<std::vector<T>> list(Broker& cim, Function function, const Path& source, const std::string& system,
                              Rest... rest)
{
    return respond<std::vector<T>>(cim, [&](const Call& call, CMPIStatus* status) {
        // The filer is freed at the end of this lambda, after the function has used it and the
        // array has been converted.
        const OwnedFiler filer = findFiler(call, source, system);
        std::vector<T> objects;
        // A null array gives an empty list, as does an array of null elements. The status in the
        // Response has to tell a failure from an empty result.
        if (const CMPIArray* array =
                function(call.broker, call.context, status, toCmpi(source), filer.get(), rest...))
            for (const Value& element : fromCmpi(array))
                if (!element.isNull())
                    append(objects, element);
        return objects;
    });
}

} // namespace

ImplementationLibrary::ImplementationLibrary(Broker& cim, const std::string& file) : mCim(cim), mFile(file)
{
    const auto libraries = readLibraries(testPrefix(), cim.namespaces());
    // The name must match exactly. If a library has several rows, the first supplies the namespace
    // and class of source.
    const auto row = std::ranges::find(libraries, file, &LibraryRegistration::file);
    if (row == libraries.end())
        throw std::runtime_error(file + " is not in libraries.tsv");
    source = {row->nameSpace, row->className};
}

// The cast checks nothing, so Function must be the pointer type that belongs to the symbol. A
// mismatch would compile and then call the function with the wrong arguments.
template <class Function>
Function ImplementationLibrary::entry(const char* symbol) const
{
    if (void* address = mCim.findExport(mFile, symbol))
        return reinterpret_cast<Function>(address);
    throw std::runtime_error(mFile + " does not export " + symbol);
}

bool ImplementationLibrary::exports(const std::string& symbol) const
{
    return mCim.findExport(mFile, symbol) != nullptr;
}

ImplementationLibrary::Paths ImplementationLibrary::names(const std::string& system) const
{
    return list<Path>(mCim, entry<implEnumInstNames>("enumInstNamesImpl"), source, system);
}

ImplementationLibrary::Instances ImplementationLibrary::instances(const std::string& system,
                                                                  const PropertyList& properties) const
{
    return list<Instance>(mCim, entry<implEnumInstances>("enumInstancesImpl"), source, system,
                          properties.toCmpi());
}

ImplementationLibrary::Paths ImplementationLibrary::associatorNames(const std::string& system, Hint first,
                                                                    Hint second) const
{
    // The hints travel as rest, so they follow the filer in the argument list; associators adds
    // the property list after them.
    return list<Path>(mCim, entry<implGetAssociatedPaths>("getAssociatorPathImpl"), source, system,
                      first.value, second.value);
}

ImplementationLibrary::Instances ImplementationLibrary::associators(const std::string& system, Hint first,
                                                                    Hint second,
                                                                    const PropertyList& properties) const
{
    return list<Instance>(mCim, entry<implGetAssociatedInst>("getAssociatorInstanceImpl"), source, system,
                          first.value, second.value, properties.toCmpi());
}

Response<Instance> ImplementationLibrary::get(const Path& path, const PropertyList& properties) const
{
    // The lookup comes before the broker call, so a missing export throws without starting one.
    const auto function = entry<implGetInst>("getInstanceImpl");
    return respond<Instance>(mCim, [&](const Call& call, CMPIStatus* status) {
        const CMPIInstance* instance =
            function(call.broker, call.context, status, toCmpi(path), properties.toCmpi());
        // No instance becomes an empty Instance; the status says why.
        return instance ? fromCmpi(instance) : Instance{};
    });
}

Existence ImplementationLibrary::exists(const Path& path) const
{
    const auto function = entry<implExists>("existsImpl");
    Existence existence;
    inCall(mCim, [&](const Call& call) {
        // The function may leave a filer here along with its answer. OwnedFiler takes it over, so
        // it is freed once its identifier has been copied; with none, system stays empty.
        Filer* place = nullptr;
        existence.answer = function(call.broker, call.context, toCmpi(path), &place);
        if (const OwnedFiler filer{place, freeFiler})
            existence.system = filer->mFilerID;
    });
    return existence;
}

Response<int> ImplementationLibrary::modify(const Instance& instance, const PropertyList& properties) const
{
    const auto function = entry<implSetInst>("setInstanceImpl");
    return respond<int>(mCim, [&](const Call& call, CMPIStatus* status) {
        // The path goes in twice, on its own and within the instance, and both come from the same
        // Instance.
        return function(call.broker, call.context, status, toCmpi(instance.path), toCmpi(instance),
                        properties.toCmpi());
    });
}

Response<int> ImplementationLibrary::remove(const Path& path) const
{
    const auto function = entry<implDeleteInst>("deleteInstanceImpl");
    return respond<int>(mCim, [&](const Call& call, CMPIStatus* status) {
        return function(call.broker, call.context, status, toCmpi(path));
    });
}

Response<MethodResult> ImplementationLibrary::invoke(const Path& path, const std::string& method,
                                                     const NamedValues& in) const
{
    const auto function = entry<implInvokeMethod>("invokeMethodImpl");
    return respond<MethodResult>(mCim, [&](const Call& call, CMPIStatus* status) {
        // An empty argument list for the function to fill. It is read back after the function
        // returns, and within the same call.
        CMPIArgs* out = toCmpi(NamedValues{});
        const CMPIData returned =
            function(call.broker, call.context, status, toCmpi(path), method.c_str(), toCmpi(in), out);
        return MethodResult{fromCmpi(returned), fromCmpi(out)};
    });
}

} // namespace quarn::test
