#include "cmpikit/hardware_id.h"

#include "fields.h"
#include "support/error.h"
#include "support/text.h"

#include <fmt/format.h>

#include <algorithm>

using namespace quarn;
using namespace quarn::kit;

namespace {

constexpr size_t wwnDigits = 16;

void requireWwn(std::string_view digits, std::string_view given)
{
    if (digits.size() != wwnDigits || digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos)
        throw Error(fmt::format("\"{}\" is not a world wide name of 16 hexadecimal digits", given));
}

} // namespace

char* encodeWWN(const CMPIBroker* broker, CMPIStatus* status, const char* wwn)
{
    return guarded(broker, status, [&] {
        std::string digits = wwn;
        std::erase(digits, ':');
        requireWwn(digits, wwn);
        std::ranges::transform(digits, digits.begin(), [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
        return newText(digits);
    });
}

char* decodeWWN(const CMPIBroker* broker, CMPIStatus* status, const char* storageId)
{
    return guarded(broker, status, [&] {
        requireWwn(storageId, storageId);
        std::string wwn = lowerCase(storageId);
        for (size_t at = wwnDigits - 2; at > 0; at -= 2)
            wwn.insert(at, 1, ':');
        return newText(wwn);
    });
}

char* encodeAuthorizedPrivilegeInstanceID(const Filer* filer, const char* igroup, const char* initiator)
{
    return guarded(nullptr, [&] {
        return newText(joinFields({organization, filer->mFilerID, igroup, initiator}));
    });
}

void decodeAuthorizedPrivilegeInstanceID(char* instanceId, const char** host, unsigned* port,
                                         const char** igroup, const char** initiator, QUARNStatus* status)
{
    guarded(status, [&] {
        const auto fields = splitOwnFields(instanceId, 3, "privilege InstanceID");
        *host = fields[0];
        *port = 0;
        *igroup = fields[1];
        *initiator = fields[2];
    });
}
