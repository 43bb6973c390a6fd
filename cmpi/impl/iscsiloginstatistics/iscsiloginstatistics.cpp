// QUARN_iSCSILoginStatistics: the logins and logouts of each iSCSI node. Hint 1 is the start of a node's
// name.
#include "support/iscsi_statistics.h"

using namespace quarn;

namespace {

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint64, "SuccesssfulLogins"},
    {CMPI_dateTime, "StartStatisticTime"},
    {CMPI_dateTime, "StatisticTime"},
    {},
};

std::string column(const char* oid)
{
    return std::string(".1.3.6.1.3.9999.1.7.") + oid;
}

/// The agent names the counter that the last failure went into.
LoginFailureType getLastloginFailureType(const NodeRow& row)
{
    constexpr std::pair<const char*, LoginFailureType> types[] = {
        {"2.1.6", LoginFailureType::Negotiation},
        {"2.1.5", LoginFailureType::Authentication},
        {"2.1.4", LoginFailureType::Authorization},
        {"2.1.3", LoginFailureType::Redirect},
    };
    const std::string counter = row.text(column("1.1.3"), "Unable to get last login failure Type");
    for (const auto& [oid, type] : types)
        if (counter == column(oid))
            return type;
    return LoginFailureType::Other;
}

struct ISCSILoginStats {
    static constexpr const char* className = "QUARN_iSCSILoginStatistics";
    static constexpr const char* label = "Login Stats";

    std::string mNodeName;
    uint64_t mLoginFailures;
    uint32_t mLastLoginFailureTime; ///< In hundredths of a second.
    LoginFailureType mLastLoginFailureType;
    std::string mLastLoginFailureRemoteNodeName;
    uint16_t mLastLoginFailureRemoteAddressType;
    uint32_t mLastLoginFailureRemoteAddress;
    uint64_t mNegotiationLoginFailures;
    uint64_t mAuthenticationLoginFailures;
    uint64_t mAuthorizationLoginFailures;
    uint64_t mLoginRedirects;
    uint64_t mOtherLoginFailures;
    uint64_t mNormalLogouts;
    uint64_t mOtherLogouts;

    void read(const NodeRow& row)
    {
        mLoginFailures = row.number(column("1.1.1"), "Unable to get login failures");
        mLastLoginFailureTime =
            static_cast<uint32_t>(row.number(column("1.1.2"), "Unable to get last login failure Time"));
        mLastLoginFailureType = getLastloginFailureType(row);
        mLastLoginFailureRemoteNodeName = row.text(column("1.1.4"), "Unable to get remote node name");
        mLastLoginFailureRemoteAddressType = static_cast<uint16_t>(row.number(
            column("1.1.5"), "Unable to get last login failure remote address type", /*whenEmpty=*/1));
        mLastLoginFailureRemoteAddress = static_cast<uint32_t>(
            row.number(column("1.1.6"), "Unable to get last login failure remote address"));
        mNegotiationLoginFailures = row.number(column("2.1.6"), "Unable to get negotiation login failures");
        mAuthenticationLoginFailures =
            row.number(column("2.1.5"), "Unable to get Authentication login failures");
        mAuthorizationLoginFailures =
            row.number(column("2.1.4"), "Unable to get Authorization login failures");
        mLoginRedirects = row.number(column("2.1.3"), "Unable to get login redirects");
        mOtherLoginFailures = row.number(column("2.1.2"), "Unable to get other login failures");
        mNormalLogouts = row.number(column("3.1.1"), "Unable to get Normal logouts");
        mOtherLogouts = row.number(column("3.1.2"), "Unable to get other logouts");
    }
};

void getSingleInstance(InstanceBuilder& out, const ISCSILoginStats& stats)
{
    describeNodeStatistics(out, stats.className, stats.mNodeName);
    out.set("LoginFailures", stats.mLoginFailures);
    out.set("LastLoginFailureTime",
            DateTime{.microseconds = uint64_t{stats.mLastLoginFailureTime} * 10000, .isInterval = true});
    out.set("LastLoginFailureType", stats.mLastLoginFailureType);
    out.set("OtherLastLoginFailureType", "TBD");
    out.set("LastLoginFailureRemoteNodeName", stats.mLastLoginFailureRemoteNodeName);
    out.set("LastLoginFailureRemoteAddressType", stats.mLastLoginFailureRemoteAddressType);
    out.set("LastLoginFailureRemoteAddress", stats.mLastLoginFailureRemoteAddress);
    out.set("NegotiationLoginFailures", stats.mNegotiationLoginFailures);
    out.set("AuthenticationLoginFailures", stats.mAuthenticationLoginFailures);
    out.set("AuthorizationLoginFailures", stats.mAuthorizationLoginFailures);
    out.set("LoginRedirects", stats.mLoginRedirects);
    out.set("OtherLoginFailures", stats.mOtherLoginFailures);
    out.set("NormalLogouts", stats.mNormalLogouts);
    out.set("OtherLogouts", stats.mOtherLogouts);
}

constexpr auto library = nodeStatisticsLibrary(getSingleInstance, empties,
                                               "QUARN_iSCSILoginStatistics Failed to allocate result list");

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
