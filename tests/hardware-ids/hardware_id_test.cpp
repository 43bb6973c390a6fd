/*
 * Turns what the service under test leaves behind into plain values that a test can compare. The
 * cache is loaded afresh through its C interface on each call, recorded requests are cut down to
 * those that change something, and a path is found by searching the element names of alpha's
 * instances.
 */
#include "hardware_id_test.h"

#include "wbemquarni/hardware_id_cache.h"

namespace quarn::test {

Texts HardwareIdTest::cached()
{
    QUARNStatus status{1, nullptr};
    HWIDCACHE cache = HardwareIDCache_load(&status);
    EXPECT_FALSE(checkStatus(&status)) << status.mErrString;
    Texts names;
    for (VRKListIter at = VRKList_getFirst(cache); at; at = VRKList_getNext(cache, at))
        names.push_back(static_cast<CachedHardwareID*>(VRKList_getElement(at))->mName);
    // The names were copied into strings above, so they outlive the released list.
    HardwareIDCache_release(cache);
    return names;
}

Texts HardwareIdTest::changes() const
{
    Texts sent;
    for (RecordedRequest& request : lab.requests()) {
        if (request.name.ends_with("-info"))
            continue;
        const std::string& initiator = request.arguments["initiator"];
        // A forced removal reads "igroup-remove iqn.b forced", and a request that names no
        // initiator is just its name.
        sent.push_back(request.name + (initiator.empty() ? "" : " " + initiator) +
                       (request.arguments["force"] == "true" ? " forced" : ""));
    }
    return sent;
}

Path HardwareIdTest::named(const std::string& file, const std::string& elementName)
{
    for (const Instance& instance : must(library(file).instances("alpha")))
        if (text(instance, "ElementName") == elementName)
            return instance.path;
    throw std::runtime_error(file + " has no " + elementName);
}

} // namespace quarn::test
