// A reply of the management API, read in two ways. Every element as text, number, flag and container of
// records: whatever that gives, text or failure, must be characters that XML in UTF-8 can carry, since it
// goes on to clients unchecked. And by the getter that the input's first line names, as the answer to each
// of its requests.
#include "exchange.h"
#include "fake_transport.h"
#include "wbemquarni/battery.h"
#include "wbemquarni/disk.h"
#include "wbemquarni/failover.h"
#include "wbemquarni/fc_target.h"
#include "wbemquarni/file_system.h"
#include "wbemquarni/igroup.h"
#include "wbemquarni/initiator.h"
#include "wbemquarni/iscsi.h"
#include "wbemquarni/lun.h"
#include "wbemquarni/network.h"
#include "wbemquarni/performance.h"
#include "wbemquarni/quota.h"
#include "wbemquarni/raid.h"
#include "wbemquarni/share.h"
#include "wbemquarni/snapshot.h"
#include "wbemquarni/tenlet.h"
#include "wbemquarni/volume.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

using namespace quarn::storage;

namespace {

// Bounds the recursion of readAll, so that a deeply nested reply cannot exhaust the stack.
// Children at depth 8 are still read as text, number and flag, but their records are not entered.
constexpr int maxDepth = 8;

// Being valid UTF-8 is not enough: U+000B and U+FFFE can both be encoded, yet XML 1.0 allows
// neither. The gap from D800 to DFFF keeps out surrogates.
bool isXmlCharacter(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes the text strictly, one character per pass, and aborts at the first that is malformed or
// not allowed in XML. An empty text passes.
void requireCarried(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of the sequence, and 0 marks a byte that cannot start
        // one: 80 to BF only continue a character, C0 and C1 could only begin an overlong form,
        // and F5 upwards would lie beyond U+10FFFF.
        const size_t length = lead < 0x80   ? 1
                              : lead < 0xC2 ? 0
                              : lead < 0xE0 ? 2
                              : lead < 0xF0 ? 3
                              : lead < 0xF5 ? 4
                                            : 0;
        // The second test catches a sequence cut off by the end of the text, and so keeps the loop
        // below within bounds.
        if (length == 0 || at + length > text.size())
            std::abort();
        // Keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask 1F,
        // which leaves 3; the loop then makes 3 << 6 | 29 hex, which is E9.
        uint32_t c = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                std::abort();
            c = c << 6 | (next & 0x3Fu);
        }
        // Indexed by length, the least code point that needs that many bytes. E0 80 80 decodes to
        // 0, which is below 800 hex, so it is refused as overlong. F4 90 80 80 passes this test
        // but gives 110000 hex, which isXmlCharacter refuses.
        constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || !isXmlCharacter(c))
            std::abort();
        at += length;
    }
}

// Reads each child in all the ways a getter might, whatever its content looks like. A number or
// flag that does not parse is expected to throw Failure, and its message is checked because it may
// quote the reply. A Failure from the other reads is not caught here: it ends the walk and is
// checked in LLVMFuzzerTestOneInput.
void readAll(const Node& node, int depth)
{
    for (const Node& child : node.children()) {
        const char* name = child.name();
        requireCarried(node.text(name));
        requireCarried(node.optionalText(name));
        try {
            // The value does not matter, only that reading it either works or throws a Failure
            // with a clean message.
            static_cast<void>(node.number(name));
        } catch (const Failure& failure) {
            requireCarried(failure.what());
        }
        try {
            static_cast<void>(node.flag(name));
        } catch (const Failure& failure) {
            requireCarried(failure.what());
        }
        if (depth < maxDepth)
            for (const Node& record : node.records(name))
                readAll(record, depth + 1);
    }
}

// Nothing is contacted under this address, as the fake transport ignores the server it is given.
const Filer filer{"fuzz", "fuzz.example.com", "user", "password", MX_HTTPS, 443, {}};

/// Fills a new list, then releases it with `release`.
template <class Fill>
void listing(void (*release)(VRKList), Fill fill)
{
    // The list is released whether or not the getter succeeded, so a getter that fails halfway
    // must leave in it only entries that `release` can take.
    VRKList list = VRKList_new();
    fill(list);
    release(list);
}

struct Getter {
    std::string_view name;
    // Calls the getter with fixed arguments and releases what it made. A plain function pointer is
    // enough, since the lambdas in the table capture nothing.
    void (*read)(QUARNStatus*);
};

/// Named, so that a kept input still feeds the same getter when one is added.
const Getter getters[] = {
    {"getQUARNSysInfo", [](QUARNStatus* status) { freeQUARNSysInfo(getQUARNSysInfo(status, &filer)); }},
    {"getCFStatus", [](QUARNStatus* status) { freeCFStatus(getCFStatus(status, &filer)); }},
    {"getSystemVersion",
     [](QUARNStatus* status) {
         unsigned major = 0, minor = 0, micro = 0;
         getSystemVersion(&filer, status, &major, &minor, &micro);
     }},
    {"getDiskInfo",
     [](QUARNStatus* status) {
         listing(freeDiskInfo,
                 [&](VRKList list) { getDiskInfo(status, &filer, nullptr, nullptr, nullptr, 0, list); });
     }},
    {"getIGroupInfo",
     [](QUARNStatus* status) {
         listing(freeIGroupInfo, [&](VRKList list) {
             getIGroupInfo(&filer, nullptr, nullptr, nullptr, nullptr, list, status);
         });
     }},
    {"getAllInitiators",
     [](QUARNStatus* status) {
         listing(freeQUARNInitiators,
                 [&](VRKList list) { getAllInitiators(&filer, nullptr, nullptr, nullptr, 0, list, status); });
     }},
    {"getISCSITargets",
     [](QUARNStatus* status) {
         listing(freeISCSITargetInfos, [&](VRKList list) { getISCSITargets(&filer, list, status); });
     }},
    {"getISCSINodes",
     [](QUARNStatus* status) {
         listing(freeISCSINodeInfos, [&](VRKList list) { getISCSINodes(&filer, list, status); });
     }},
    {"getISCSIPortals",
     [](QUARNStatus* status) {
         listing(freeISCSIPortalInfos, [&](VRKList list) { getISCSIPortals(&filer, list, status); });
     }},
    {"getISCSIConnections",
     [](QUARNStatus* status) {
         listing(freeISCSIConnectionInfos,
                 [&](VRKList list) { getISCSIConnections(&filer, nullptr, list, status); });
     }},
    {"getLunInfo",
     [](QUARNStatus* status) {
         listing(freeLunInfo,
                 [&](VRKList list) { getLunInfo(status, &filer, nullptr, nullptr, 0, 0, 1, list); });
     }},
    {"getNetworkInterfaces",
     [](QUARNStatus* status) {
         listing(freeNetworkInterfaces,
                 [&](VRKList list) { getNetworkInterfaces(&filer, nullptr, list, status); });
     }},
    {"getIPAddresses",
     [](QUARNStatus* status) {
         listing(freeIPAddressInfos, [&](VRKList list) { getIPAddresses(&filer, nullptr, list, status); });
     }},
    {"getFilerQuotaEntries",
     [](QUARNStatus* status) {
         // Getters that return their result, like this one, have it passed straight to the
         // matching release function, even after a failure, so `listing` is not needed.
         freeFilerQuotaEntries(
             getFilerQuotaEntries(&filer, nullptr, nullptr, nullptr, nullptr, nullptr, status));
     }},
    {"getQuotaReports", [](QUARNStatus* status) { freeQuotaReports(getQuotaReports(&filer, status)); }},
    {"getAllRAIDInfo",
     [](QUARNStatus* status) {
         listing(freeRAIDInfoList, [&](VRKList list) { getAllRAIDInfo(status, &filer, nullptr, list); });
     }},
    {"getPlexInfo",
     [](QUARNStatus* status) {
         listing(freePlexInfo,
                 [&](VRKList list) { getPlexInfo(status, &filer, nullptr, nullptr, nullptr, list); });
     }},
    {"getAllShares",
     [](QUARNStatus* status) {
         freeShares(getAllShares(&filer, SHARE_TYPE_ALL, nullptr, nullptr, nullptr, status));
     }},
    {"getSnapshotInfo",
     [](QUARNStatus* status) {
         listing(freeSnapshotInfo, [&](VRKList list) {
             getSnapshotInfo(status, &filer, nullptr, nullptr, nullptr, VOLUME_TYPE_ALL, list);
         });
     }},
    {"getTenletInfo",
     [](QUARNStatus* status) {
         listing(freeTenletInfo, [&](VRKList list) { getTenletInfo(status, &filer, nullptr, list); });
     }},
    {"getAggregateInfo",
     [](QUARNStatus* status) {
         listing(freeAggregateInfo, [&](VRKList list) {
             getAggregateInfo(status, &filer, nullptr, nullptr, AGGREGATE_TYPE_ALL, 0, list);
         });
     }},
    {"getVolumeInfo",
     [](QUARNStatus* status) {
         listing(freeVolumeInfo, [&](VRKList list) {
             getVolumeInfo(status, &filer, nullptr, nullptr, nullptr, VOLUME_TYPE_ALL, 1, list);
         });
     }},
    {"getFCTargetInfo",
     [](QUARNStatus* status) {
         listing(freeFCTargetInfo,
                 [&](VRKList list) { getFCTargetInfo(status, &filer, nullptr, nullptr, list); });
     }},
    {"getFileSystems",
     [](QUARNStatus* status) { freeFileSystems(getFileSystems(&filer, nullptr, nullptr, status)); }},
    {"getBatteryInfo",
     [](QUARNStatus* status) {
         listing(freeBatteryInfos, [&](VRKList list) { getBatteryInfo(&filer, nullptr, list, status); });
     }},
};

// The name must match exactly, including case. Gives null if there is no such getter.
const Getter* getterNamed(std::string_view name)
{
    const auto found = std::ranges::find(getters, name, &Getter::name);
    return found == std::end(getters) ? nullptr : found;
}

void readWith(const Getter& getter)
{
    // The message starts as null, so a getter that reports nothing leaves nothing to check.
    QUARNStatus status{1, nullptr};
    getter.read(&status);
    // The message must be checked before clearQUARNStatus releases it.
    if (status.mErrString)
        requireCarried(status.mErrString);
    clearQUARNStatus(&status);
}

} // namespace

/// An input is the name of a getter, a line feed and the reply. See README.md.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // For "getLunInfo", a line feed and "<a/>", the name is "getLunInfo" and the body "<a/>".
    // Without a line feed the whole input is the name and the body is empty; substr takes npos as
    // "to the end".
    const size_t lineEnd = input.find('\n');
    const std::string_view name = input.substr(0, lineEnd);
    const std::string_view body = lineEnd == input.npos ? std::string_view() : input.substr(lineEnd + 1);
    const Getter* getter = getterNamed(name);
#ifdef QUARN_FUZZ_REPLAY
    // What is kept must feed the getter it was kept for.
    if (!getter) {
        // The name is a view without a closing zero, so its length has to be given, and printf
        // takes that as an int.
        std::fprintf(stderr, "the first line names no getter: \"%.*s\"\n", static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
#endif
    // Must come before readWith, whose requests get this text. The body is a view of the fuzzer's
    // data, which lasts for the whole call.
    quarn::fuzz::answerWith(body);
    // Outside a replay an unknown name is no error: the reply still gets the second reading below.
    if (getter)
        readWith(*getter);
    try {
        // This reading parses its own copy of the body and sends no request. A body that cannot be
        // parsed is a valid outcome, as long as the message of the Failure can be carried.
        const Reply reply("fuzz: reply", std::string(body));
        readAll(reply.results(), 0);
    } catch (const Failure& failure) {
        requireCarried(failure.what());
    }
    return 0;
}
