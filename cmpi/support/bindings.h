// An implementation library, loaded for as long as its handle lives.
#pragma once

#include "cmpikit/implementation.h"
#include "support/cim.h"
#include "support/records.h"

namespace quarn {

template <class Binding, Binding (*load)(const char*, QUARNStatus*), void (*unload)(Binding, QUARNStatus*)>
class Loaded {
public:
    explicit Loaded(const char* library)
        : mBinding(checked([&](QUARNStatus* status) { return load(library, status); }))
    {
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    ~Loaded() { unload(mBinding, StorageStatus().get()); }

    const Binding* operator->() const { return &mBinding; }

private:
    Binding mBinding;
};

using MethodLibrary = Loaded<MethImpl, VRKLoadMethodImpl, VRKUnloadMethodImpl>;
using IndicationLibrary = Loaded<IndImpl, VRKLoadIndImpl, VRKUnloadIndImpl>;

struct InstanceLibrary : Loaded<InstImpl, VRKLoadInstanceImpl, VRKUnloadInstanceImpl> {
    using Loaded::Loaded;

    /// The objects on one storage system, or those of the agent when `filer` is null. The array may be null.
    CMPIArray* enumerate(const Call& call, Path path, const Filer* filer, Form form,
                         PropertyList properties = nullptr) const;
};

/// One of the two untyped values that tell a library which objects are wanted: a code, a text or the address
/// of a filter record. It borrows what it is given.
class Hint {
public:
    Hint(std::nullptr_t = nullptr) {}
    Hint(const void* textOrRecord) : mValue(const_cast<void*>(textOrRecord)) {}
    Hint(const std::string& text) : Hint(text.c_str()) {}
    template <class Code>
    requires std::is_enum_v<Code> || std::is_integral_v<Code> Hint(Code code)
        : mValue(reinterpret_cast<void*>(static_cast<intptr_t>(code)))
    {
    }

    void* value() const { return mValue; }
    /// Not the enumeration, because a caller may pass any number.
    intptr_t code() const { return reinterpret_cast<intptr_t>(mValue); }
    const char* text() const { return static_cast<const char*>(mValue); }
    template <class Record>
    const Record* record() const
    {
        return static_cast<const Record*>(mValue);
    }

private:
    void* mValue = nullptr;
};

struct AssociatorLibrary : Loaded<AssocImpl, VRKLoadAssocImpl, VRKUnloadAssocImpl> {
    using Loaded::Loaded;

    /// The objects that the hints select. The array may be null.
    CMPIArray* select(const Call& call, Path source, const Filer* filer, Hint hint1, Hint hint2, Form form,
                      PropertyList properties = nullptr) const;
};

/// What a library's existence check said about an object.
struct Verdict {
    int kind = 0; ///< 0 when the object does not exist.
    Owned<Filer> filer;

    explicit operator bool() const { return kind != 0; }
};

Verdict verify(const Call& call, Path path, const char* library);

} // namespace quarn
