/*
 * Gives providers the functions that build and read object paths. Setters change the path through
 * edit(), and getters read the shared one. The host is kept in the PathObject beside the path, so
 * calls that work on the path alone do not see it. Keys are fitted to the class's declared types
 * on their way in, by addKey, and may be widened on their way out, by keyData.
 */
#include "broker/conformance.h"
#include "broker/convert.h"
#include "broker/function_tables.h"
#include "broker/objects.h"
#include "broker/server.h"
#include "broker/text.h"

namespace quarn::broker {
namespace {

const Path& pathOf(const CMPIObjectPath* path)
{
    return *PathObject::of(path).path;
}

CMPIStatus setNameSpace(CMPIObjectPath* path, const char* nameSpace)
{
    return perform(__func__, [&] { PathObject::of(path).path.edit().nameSpace = required(nameSpace); });
}

CMPIString* getNameSpace(const CMPIObjectPath* path, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        // The text lives inside the path, so the shared path is handed over together with it.
        const auto& shared = PathObject::of(path).path.shared();
        return make<StringObject>(shared->nameSpace, shared);
    });
}

CMPIStatus setHostname(CMPIObjectPath* path, const char* host)
{
    return perform(__func__, [&] { PathObject::of(path).host = required(host); });
}

CMPIString* getHostname(const CMPIObjectPath* path, CMPIStatus* status)
{
    // A path without a host gives a string object with a null text where the dialect has
    // absentTextIsNull, and an empty text elsewhere.
    return answer(__func__, status, [&] {
        const std::string& host = PathObject::of(path).host;
        return make<StringObject>(host.empty() && dialect().absentTextIsNull ? std::nullopt
                                                                             : std::optional(host));
    });
}

CMPIStatus setClassName(CMPIObjectPath* path, const char* className)
{
    return perform(__func__, [&] { PathObject::of(path).path.edit().className = required(className); });
}

CMPIString* getClassName(const CMPIObjectPath* path, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const auto& shared = PathObject::of(path).path.shared();
        return make<StringObject>(shared->className, shared);
    });
}

/// A key that the class does not declare is caught when the path is returned: its class may yet change.
CMPIStatus addKey(CMPIObjectPath* handle, const char* name, const CMPIValue* given, CMPIType givenType)
{
    return perform(__func__, [&] {
        mayFail();
        Path& path = PathObject::of(handle).path.edit();
        Value value = fromCmpi(given, givenType);
        if (value.isNull())
            throw Violation(CMPI_RC_ERR_INVALID_PARAMETER,
                            path.className + '.' + required(name) + " is null");
        // The class is looked up anew for each key, because setClassName may have changed it since
        // the last one.
        const Class* type = server().schema.find(path.className);
        const Member* key = type ? type->property(required(name)) : nullptr;
        // Without a declaration there is no type to fit the value to, so it is kept as given,
        // under the caller's spelling of the name.
        if (!key)
            return path.keys.set(required(name), std::move(value));

        // A key has no width on the wire, so any integer that fits will do.
        if (const auto narrowed = value.asInteger(key->type))
            value = *narrowed;
        // An integer that fits has the declared type by now: a uint64 of 5 for a uint16 key is
        // stored as a uint16. One of 70000 does not fit, keeps its type and goes to checkValue,
        // like any other value of a type that the key does not take.
        if (!takesType(*key, value.type()))
            checkValue(type->name, *key, value);
        // Room for all the declared keys is made at once, since providers add them one by one. The
        // key is stored under its declared name, whatever the caller's spelling.
        path.keys.reserve(type->keys.size());
        path.keys.set(key->name, std::move(value));
    });
}

// Turns a stored key into what the provider sees. Integers of a path that came from a client are
// widened to the dialect's integerKeyType, and those of a provider's own path only if the dialect
// says so. With uint64 as that type, a stored uint16 of 5 reads as a uint64 of 5. The stored key
// does not change.
CMPIData keyData(const PathObject& path, const Value& key)
{
    const bool widen = path.fromClient || dialect().widensOwnKeys;
    const std::optional<Value> widened = widen ? key.asInteger(dialect().integerKeyType) : std::nullopt;
    CMPIData data = widened ? toData(*widened) : toData(key, path.path.shared());
    // A null keeps the state that toData gave it; the assignment below would overwrite that state.
    // It also keeps string() from being asked of a null.
    if (key.isNull())
        return data;
    const bool empty = key.type() == CMPI_string && key.string().empty();
    data.state = empty ? dialect().emptyKeyState : dialect().keyState;
    // A reference key is a path with keys of its own. It takes on the outer path's origin, so that
    // its integers are widened by the same rule when the provider reads them.
    if (key.type() == CMPI_ref)
        PathObject::of(data.value.ref).fromClient = path.fromClient;
    return data;
}

CMPIData getKey(const CMPIObjectPath* path, const char* name, CMPIStatus* status)
{
    return answer(__func__, status, [&] {
        const Value* key = pathOf(path).keys.find(required(name));
        return key ? keyData(PathObject::of(path), *key)
                   : missing(status, CMPI_RC_ERR_NOT_FOUND, dialect().missingState);
    });
}

CMPIData getKeyAt(const CMPIObjectPath* path, CMPICount index, CMPIString** name, CMPIStatus* status)
{
    return answer(__func__, status,
                  [&] { return keyData(PathObject::of(path), entryAt(pathOf(path).keys, index, name)); });
}

CMPICount getKeyCount(const CMPIObjectPath* path, CMPIStatus* status)
{
    return answer(__func__, status, [&] { return static_cast<CMPICount>(pathOf(path).keys.size()); });
}

CMPIStatus setNameSpaceFromObjectPath(CMPIObjectPath* path, const CMPIObjectPath* source)
{
    return perform(__func__, [&] {
        // The right side is evaluated first, so the namespace is copied before edit() touches the
        // path. That keeps the call correct when both handles are the same object.
        PathObject::of(path).path.edit().nameSpace = std::string(pathOf(source).nameSpace);
    });
}

CMPIStatus setHostAndNameSpaceFromObjectPath(CMPIObjectPath* path, const CMPIObjectPath* source)
{
    return perform(__func__, [&] {
        PathObject::of(path).host = PathObject::of(source).host;
        // Both steps run under their own perform, and the code of the inner one becomes the answer
        // of the outer.
        return setNameSpaceFromObjectPath(path, source).rc;
    });
}

CMPIString* toString(const CMPIObjectPath* path, CMPIStatus* status)
{
    // The text is made from the path alone, so a host given by setHostname is not handed to
    // toText.
    return answer(__func__, status, [&] { return make<StringObject>(toText(pathOf(path))); });
}

} // namespace

/// The qualifier slots stay null, as they are on real servers.
CMPIObjectPathFT pathTable(const Dialect& dialect)
{
    return {.ftVersion = dialect.tableVersion,
            .release = PathObject::release,
            .clone = PathObject::clone,
            .setNameSpace = setNameSpace,
            .getNameSpace = getNameSpace,
            .setHostname = setHostname,
            .getHostname = getHostname,
            .setClassName = setClassName,
            .getClassName = getClassName,
            .addKey = addKey,
            .getKey = getKey,
            .getKeyAt = getKeyAt,
            .getKeyCount = getKeyCount,
            .setNameSpaceFromObjectPath = setNameSpaceFromObjectPath,
            .setHostAndNameSpaceFromObjectPath = setHostAndNameSpaceFromObjectPath,
            .toString = toString};
}

} // namespace quarn::broker
