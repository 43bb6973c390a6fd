// QUARN_iSCSISessionFailures: the failed sessions of each iSCSI node. Hint 1 is the start of a node's name.
#include "support/iscsi_statistics.h"

using namespace quarn;

namespace {

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_dateTime, "StartStatisticTime"},
    {CMPI_dateTime, "StatisticTime"},
    {},
};

std::string column(const char* oid)
{
    return std::string(".1.3.6.1.3.9999.1.2.") + oid;
}

struct ISCSISessionFailures {
    static constexpr const char* className = "QUARN_iSCSISessionFailures";
    static constexpr const char* label = "Session Failures";

    std::string mNodeName;
    uint64_t mSessionFailures;
    SessionFailureType mLastSessionFailureType;
    std::string mLastSessionRemoteNodeName;
    uint64_t mSessionDigestFailures;
    uint64_t mSessionConnectionTimeoutFailures;
    uint64_t mSessionFormatErrors;

    void read(const NodeRow& row);
};

/// The agent names the counter that the last failure went into, in the first row or in the node's own.
SessionFailureType getLastSessionFailureType(const NodeRow& row)
{
    constexpr std::pair<const char*, SessionFailureType> types[] = {
        {"2.1.1.", SessionFailureType::DigestError},
        {"2.1.2.", SessionFailureType::ConnectionTimeout},
        {"2.1.3.", SessionFailureType::FormatError},
    };
    const std::string counter = row.text(column("1.1.11"), "Unable to get last session failure type");
    if (counter == "0.0")
        return SessionFailureType::Other;
    for (const auto& [oid, type] : types)
        if (counter == column(oid) + "1" || counter == column(oid) + std::to_string(row.index()))
            return type;

    const std::string line = "SessionFailureType returned invalid OID: " + counter + "\n";
    trace(row.broker(), CMPI_LEV_VERBOSE, ISCSISessionFailures::className, line.substr(0, 255).c_str());
    return SessionFailureType::Unknown;
}

void ISCSISessionFailures::read(const NodeRow& row)
{
    mSessionFailures = row.number(column("1.1.10"), "Unable to get session failures");
    mLastSessionFailureType = getLastSessionFailureType(row);
    mLastSessionRemoteNodeName = row.text(column("1.1.12"), "Unable to get LastSessionFailureRemoteNodeName");
    mSessionDigestFailures = row.number(column("2.1.1"), "Unable to get SessionDigestFailures");
    mSessionConnectionTimeoutFailures =
        row.number(column("2.1.2"), "Unable to get SessionConnectionTimeoutFailures");
    mSessionFormatErrors = row.number(column("2.1.3"), "Unable to get SessionFormatErrors");
}

void getSingleInstance(InstanceBuilder& out, const ISCSISessionFailures& failures)
{
    describeNodeStatistics(out, failures.className, failures.mNodeName);
    out.set("SessionFailures", failures.mSessionFailures);
    out.set("LastSessionFailureType", failures.mLastSessionFailureType);
    out.set("OtherLastSessionFailureType",
            failures.mLastSessionFailureType == SessionFailureType::Other ? "Unknown" : nullptr);
    out.set("LastSessionFailureRemoteNodeName", failures.mLastSessionRemoteNodeName);
    out.set("SessionDigestFailures", failures.mSessionDigestFailures);
    out.set("SessionConnectionTimeoutFailures", failures.mSessionConnectionTimeoutFailures);
    out.set("SessionFormatErrors", failures.mSessionFormatErrors);
}

constexpr auto library =
    nodeStatisticsLibrary(getSingleInstance, empties, "QUARN_iSCSISessionFailures: Insufficient memory");

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
