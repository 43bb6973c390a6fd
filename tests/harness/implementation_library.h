// Calls an implementation library's exports directly, as libcmpikit would.
#pragma once

#include "broker/broker.h"

namespace quarn::test {

/// A hint for an association entry point: a filter code, or the address of a record or text.
struct Hint {
    Hint() = default;
    Hint(const void* address) : value(const_cast<void*>(address)) {}

    template <class Code>
    requires std::is_enum_v<Code> || std::is_integral_v<Code> Hint(Code code)
        : value(reinterpret_cast<void*>(static_cast<intptr_t>(code)))
    {
    }

    void* value = nullptr;
};

struct Existence {
    int answer = 0;
    std::string system; ///< The identifier of the storage system that came with the answer, if any.
};

/// A `system` is a lab system's name or host; an empty one passes none. Every status goes in failed, so that
/// a library that forgets to set it is caught. Responses count as finished, so `must` takes them.
class ImplementationLibrary {
public:
    using Paths = broker::Response<std::vector<broker::Path>>;
    using Instances = broker::Response<std::vector<broker::Instance>>;

    /// `file` is as in libraries.tsv, such as "libnodecore.so".
    ImplementationLibrary(broker::Broker& cim, const std::string& file);

    bool exports(const std::string& symbol) const;

    Paths names(const std::string& system) const;
    Instances instances(const std::string& system, const broker::PropertyList& properties = {}) const;
    broker::Response<broker::Instance> get(const broker::Path& path,
                                           const broker::PropertyList& properties = {}) const;
    Existence exists(const broker::Path& path) const;

    Paths associatorNames(const std::string& system, Hint first = {}, Hint second = {}) const;
    Instances associators(const std::string& system, Hint first = {}, Hint second = {},
                          const broker::PropertyList& properties = {}) const;

    broker::Response<int> modify(const broker::Instance& instance,
                                 const broker::PropertyList& properties = {}) const;
    broker::Response<int> remove(const broker::Path& path) const;
    broker::Response<broker::MethodResult> invoke(const broker::Path& path, const std::string& method,
                                                  const broker::NamedValues& in = {}) const;

    /// The namespace or source path of enumerations and association calls. At first, the library's class.
    broker::Path source;

private:
    template <class Function>
    Function entry(const char* symbol) const;

    broker::Broker& mCim;
    std::string mFile;
};

} // namespace quarn::test
