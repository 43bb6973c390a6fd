// The same text as every key or InstanceID that the decoders take apart. Each decoder gets its own copy,
// since it splits the text in place. Any name must also come back from its InstanceID as it went in.
#include "cmpikit/identifiers.h"
#include "cmpikit/endpoints.h"
#include "cmpikit/files.h"
#include "cmpikit/hardware_id.h"
#include "cmpikit/iscsi.h"
#include "cmpikit/protocol_controller.h"
#include "cmpikit/statistics.h"
#include "cmpikit/storage_volume.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

/// A fresh copy of the input for a decoder that takes it apart.
class Copy {
public:
    // A Copy made within a call lives until the end of that statement, so whatever the decoder
    // points into it is gone on the next line.
    explicit Copy(const std::string& text) : mText(text) {}
    char* get() { return mText.data(); }

private:
    std::string mText;
};

struct Outcome {
    CMPIStatus cmpi{};
    QUARNStatus own{0, nullptr};
    // Releases the message a decoder may have left. With a new Outcome for each decoder, no status
    // is carried from one to the next.
    ~Outcome() { clearQUARNStatus(&own); }
};

// Checks no result: a decoder passes if it survives the text, whether it accepts or refuses it.
// The variables are shared only to save declarations. After a call they may point into a Copy that
// no longer exists, so they must not be read here.
void decodeEach(const std::string& text)
{
    const char* a = nullptr;
    const char* b = nullptr;
    const char* c = nullptr;
    unsigned port = 0;
    unsigned long x = 0;
    unsigned long y = 0;
    unsigned long z = 0;
    {
        Outcome outcome;
        decodeSystemName(nullptr, &outcome.cmpi, Copy(text).get(), &a);
    }
    {
        Outcome outcome;
        getFilerAndNameFromInstanceId(&outcome.own, Copy(text).get(), &a, &port, &b);
    }
    {
        Outcome outcome;
        ShareType type{};
        decodeFileShareID(Copy(text).get(), &a, &port, &type, &b, &c, &outcome.own);
    }
    {
        Outcome outcome;
        QuotaTypeEnum type{};
        decodePrincipalEntryID(Copy(text).get(), &a, &port, &b, &type, &outcome.own);
    }
    {
        Outcome outcome;
        // Starts as null, so that a decoder which gives up before making the keys leaves nothing
        // to release.
        QuotaKURIKeys* keys = nullptr;
        decodeFSQConfigEntryID(Copy(text).get(), &a, &port, &keys, &outcome.own);
        if (keys)
            freeQuotaKURIKeys(keys);
    }
    {
        Outcome outcome;
        // This decoder takes the text as const and so needs no copy, but its result belongs to the
        // caller.
        vrkfree(decodeWWN(nullptr, &outcome.cmpi, text.c_str()));
    }
    {
        Outcome outcome;
        decodeAuthorizedPrivilegeInstanceID(Copy(text).get(), &a, &port, &b, &c, &outcome.own);
    }
    {
        Outcome outcome;
        decodeIPProtName(nullptr, &outcome.cmpi, Copy(text).get(), &a, &b);
    }
    {
        Outcome outcome;
        decodeTCPEndpointName(nullptr, &outcome.cmpi, Copy(text).get(), &a, &b);
    }
    {
        Outcome outcome;
        decodeSessionID(nullptr, &outcome.cmpi, Copy(text).get(), &a, &b, &x);
    }
    {
        Outcome outcome;
        decodeConnectionName(nullptr, &outcome.cmpi, Copy(text).get(), &x, &a, &y, &z);
    }
    {
        Outcome outcome;
        const char* portal = nullptr;
        decodePortalGroupID(&outcome.own, Copy(text).get(), &a, &port, &b, &c, &portal);
    }
    {
        Outcome outcome;
        decodeISCSIProtocolEndPointName(nullptr, &outcome.cmpi, Copy(text).get(), &a, &b);
    }
    {
        Outcome outcome;
        decodeISCSISessionSettingID(nullptr, &outcome.cmpi, Copy(text).get(), &a, &port, &b, &x, &y);
    }
    {
        Outcome outcome;
        char* igroup = nullptr;
        decodeProtocolControllerDeviceID(text.c_str(), &igroup, &outcome.own);
        vrkfree(igroup);
    }
    {
        Outcome outcome;
        decodeStatsID(nullptr, &outcome.cmpi, Copy(text).get(), &a, &port, &b, &c);
    }
    {
        Outcome outcome;
        decodeVolumeFromLUNPath(nullptr, &outcome.cmpi, Copy(text).get(), &a);
    }
    {
        Outcome outcome;
        decodeSnapshotDeviceID(nullptr, &outcome.cmpi, Copy(text).get(), &a, &b);
    }
}

// nameWithin compares the decoded host with the first field, "fuzz", not with the address in the
// second, so the two places must change together.
const Filer filer{"fuzz", "fuzz.example.com", "user", "password", MX_HTTPS, 443, {}};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

/// A text that the caller releases with vrkfree.
struct Encoded {
    // An encoder that returns null fails the run at once, so the checks that follow can use the
    // text without asking.
    explicit Encoded(char* made) : text(made) { require(made != nullptr); }
    ~Encoded() { vrkfree(text); }
    char* text;
};

/// The name within an InstanceID of ours.
std::string nameWithin(char* instanceId)
{
    // Splits the InstanceID in place, so it can be read only once. The name points into the
    // caller's buffer, and returning it as std::string copies it before that buffer is released.
    const char* host = nullptr;
    const char* name = nullptr;
    unsigned port = 0;
    Outcome outcome;
    getFilerAndNameFromInstanceId(&outcome.own, instanceId, &host, &port, &name);
    // The error has to be tested first: after a failure host may still be null, which strcmp must
    // not get.
    require(!outcome.own.mErrString && std::strcmp(host, "fuzz") == 0);
    return name;
}

/// Every encoder whose first part may hold any text gives that text back, and its numbers too.
void checkRoundTrips(const std::string& text, uint16_t tag, uint32_t index)
{
    // The temporary Encoded lasts until the whole expression is done, so its text is still there
    // while nameWithin reads it.
    require(nameWithin(Encoded(encodeInstanceID(&filer, text.c_str())).text) == text);

    {
        Encoded encoded(encodeISCSISessionID(&filer, text.c_str(), "23d000000001", index));
        // The session's own name sits inside the InstanceID, so decoding takes two steps. The
        // string must outlive the comparisons below, since tsih and isid point into it once it is
        // split.
        std::string name = nameWithin(encoded.text);
        const char* tsih = nullptr;
        const char* isid = nullptr;
        unsigned long session = 0;
        Outcome outcome;
        decodeSessionID(nullptr, &outcome.cmpi, name.data(), &tsih, &isid, &session);
        // The status comes first, as the pointers may be null after a failure. Comparing tsih with
        // a std::string compares the characters, not the addresses.
        require(outcome.cmpi.rc == CMPI_RC_OK && tsih == text && std::strcmp(isid, "23d000000001") == 0 &&
                session == index);
    }
    {
        // Unlike the session ID above, this one is decoded whole, with host and port, so it does
        // not go through nameWithin.
        Encoded encoded(encodeISCSISessionSettingID(&filer, text.c_str(), index, tag));
        const char* host = nullptr;
        const char* node = nullptr;
        unsigned port = 0;
        unsigned long instance = 0;
        unsigned long number = 0;
        Outcome outcome;
        decodeISCSISessionSettingID(nullptr, &outcome.cmpi, encoded.text, &host, &port, &node, &instance,
                                    &number);
        require(outcome.cmpi.rc == CMPI_RC_OK && node == text && instance == index && number == tag);
    }
    {
        Encoded encoded(encodeISCSIProtocolEndPointName(text.c_str(), tag));
        const char* node = nullptr;
        const char* decoded = nullptr;
        Outcome outcome;
        decodeISCSIProtocolEndPointName(nullptr, &outcome.cmpi, encoded.text, &node, &decoded);
        // The tag comes back as text and is compared in decimal: tag 258 must give exactly "258",
        // without padding.
        require(outcome.cmpi.rc == CMPI_RC_OK && node == text && decoded == std::to_string(tag));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Keys reach the decoders as C texts, which end at the first zero byte. The last bytes give the numbers.
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    decodeEach(text);
    // The last six bytes give a 16-bit tag and a 32-bit index, high byte first: 01 02 00 00 00 05
    // gives tag 258 and index 5. A shorter input fills the array from the front and leaves the
    // rest zero, so 01 02 alone gives tag 258 and index 0. The same bytes also belong to the text
    // if no zero byte comes before them.
    uint8_t numbers[6] = {};
    std::memcpy(numbers, data + size - std::min(size, sizeof numbers), std::min(size, sizeof numbers));
    checkRoundTrips(text, static_cast<uint16_t>(numbers[0] << 8 | numbers[1]),
                    static_cast<uint32_t>(numbers[2]) << 24 | static_cast<uint32_t>(numbers[3]) << 16 |
                        static_cast<uint32_t>(numbers[4]) << 8 | numbers[5]);
    return 0;
}
