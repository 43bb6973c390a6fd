// QUARN_iSCSISession: one for each row of the iSCSI MIB's session table.
#include "cmpikit/filters.h"
#include "cmpikit/iscsi.h"
#include "filters/ports.h"
#include "support/kuri.h"
#include "support/library.h"
#include "support/ports.h"
#include "wbemquarni/snmp.h"

#include <charconv>

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_iSCSISession";
constexpr const char* noConnection = "QUARN_iSCSISession Failed to allocate connection";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint16, "AggregationBehavior"},
    {CMPI_uint16, "EnabledState"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_string, "Name"},
    {CMPI_uint16A, "OperationalStatus"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "Status"},
    {CMPI_uint16, "HealthState"},
    {CMPI_string, "Caption"},
    {CMPI_string, "Description"},
    {CMPI_string, "ElementName"},
    {},
};

struct INSTNODEDATA {
    unsigned long mMaxConnectionsPerSession = 0;
    unsigned long mDefaultTimeToWait = 0;
    unsigned long mDefaultTimeToRetain = 0;
};

/// The texts are as the agent gave them.
struct ISCSISessionData {
    std::string mISID;
    std::string mTSIH;
    unsigned long mSessionIndex = 0;
    std::string mSesType;
    std::string mEndPointName;
    std::string mCurrConnections;
    std::string mInitialR2T;
    std::string mImmediateData;
    std::string mMaxOutstandingR2T;
    std::string mMaxUnsolFirstBurstLen;
    std::string mMaxDataBurstLen;
    std::string mDataSeqInOrder;
    std::string mDataPDUInOrder;
    std::string mErrRecvLvl;
};

struct Session : ISCSISessionData {
    /// A listing reads it once for all. A search does not, so that a failure is not taken for absence.
    std::optional<INSTNODEDATA> node;
};

struct Column {
    int number;
    std::string ISCSISessionData::*member;
    bool isKey = false;
};

constexpr Column columns[] = {
    {.number = 6, .member = &ISCSISessionData::mTSIH, .isKey = true},
    {.number = 7, .member = &ISCSISessionData::mISID, .isKey = true},
    {12, &ISCSISessionData::mSesType},
    {4, &ISCSISessionData::mEndPointName},
    {16, &ISCSISessionData::mCurrConnections},
    {10, &ISCSISessionData::mInitialR2T},
    {11, &ISCSISessionData::mImmediateData},
    {13, &ISCSISessionData::mMaxOutstandingR2T},
    {14, &ISCSISessionData::mMaxUnsolFirstBurstLen},
    {15, &ISCSISessionData::mMaxDataBurstLen},
    {18, &ISCSISessionData::mDataSeqInOrder},
    {19, &ISCSISessionData::mDataPDUInOrder},
    {20, &ISCSISessionData::mErrRecvLvl},
};

/// Nothing when the row is not there, since a session may end at any time.
std::optional<ISCSISessionData> createISCSISession(const kuri::Connection& connection, unsigned long index,
                                                   bool details)
{
    ISCSISessionData session{.mSessionIndex = index};
    for (const Column& column : columns) {
        if (!details && !column.isKey)
            break;
        const std::string oid = ".1.3.6.1.3.9999.1.11.1.1." + std::to_string(column.number) + ".1.1";
        Text value;
        if (!getObjectID1(connection.get(), oid.c_str(), index, value.out())) {
            connection.checkLastRead();
            return std::nullopt;
        }
        session.*column.member = value.get();
    }
    return session;
}

INSTNODEDATA getInstNodeData(const CMPIBroker* broker, const kuri::Connection& connection)
{
    const auto read = [&](auto getter) {
        return checked([&](CMPIStatus* status) { return getter(broker, status, connection.get(), 1, 1); });
    };
    return {read(getMaxConnectionsPerSession), read(getDefaultTimeToWaitPreference),
            read(getDefaultTimeToRetainPreference)};
}

bool passesTargetPortalTag(const kuri::Connection& connection, const char* filter,
                           const ISCSISessionData& session)
{
    if (!filter)
        return true;
    const Text tag(getTargetPortalTagBySessionID(connection.get(), session.mSessionIndex));
    if (!tag)
        throw Error("QUARN_iSCSIProtocolEndpoint failed to get Session Portal Tag");
    return equalsIgnoringCase(filter, tag.get());
}

Records<Session> listSessions(const Query& query, const kuri::Connection& connection, const char* tag)
{
    const unsigned long count = getNumSessions(connection.get());
    connection.checkLastRead();
    std::vector<ISCSISessionData> kept;
    for (unsigned long row = 0; row < count; ++row) {
        auto session = createISCSISession(connection, row + 1, query.wantsDetails());
        if (session && passesTargetPortalTag(connection, tag, *session))
            kept.push_back(std::move(*session));
    }
    if (kept.empty())
        return {};

    const INSTNODEDATA node = getInstNodeData(query.broker(), connection);
    Records<Session> sessions;
    for (ISCSISessionData& session : kept)
        sessions.add(Session{std::move(session), node});
    return sessions;
}

/// The session in one row, provided that it is still the one meant.
template <class Predicate>
Records<Session> sessionAt(const kuri::Connection& connection, unsigned long index, bool details,
                           Predicate isMeant)
{
    auto session = createISCSISession(connection, index, details);
    if (!session || !isMeant(*session))
        return {};
    return Session{std::move(*session)};
}

Records<Session> selectSessions(const Query& query)
{
    const kuri::Connection connection(query.filer(), noConnection);
    const auto* filter = query.hint1.record<ISCSISESSIONFILTER>();
    if (query.hint2.text() || !filter)
        return listSessions(query, connection, query.hint2.text());
    if (!filter->mSSN)
        throw Error("QUARN_iSCSISession The session filter has no session index");
    return sessionAt(connection, *filter->mSSN, query.wantsDetails(), [&](const ISCSISessionData& session) {
        return passesStringFilter(filter->mTSIH, session.mTSIH.c_str());
    });
}

Records<Session> _exists(Lookup& lookup)
{
    const SessionName name = splitSessionName(lookup.broker(), lookup.useInstanceId());
    const kuri::Connection connection(lookup.filer(), noConnection);
    return sessionAt(connection, name.index, lookup.wantsDetails(), [&](const ISCSISessionData& session) {
        return equalsIgnoringCase(session.mTSIH, name.tsih) && equalsIgnoringCase(session.mISID, name.isid);
    });
}

void getSinglePath(PathBuilder& out, const Session& session)
{
    const Text id(encodeISCSISessionID(&out.filer(), session.mTSIH.c_str(), session.mISID.c_str(),
                                       session.mSessionIndex));
    out.key("InstanceID", id.string("QUARN_iSCSISessionFailed to construct instance ID"));
}

/// The number that the text starts with.
std::optional<uint32_t> numberIn(const std::string& text)
{
    uint32_t number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

bool flagIn(const std::string& text)
{
    return numberIn(text).value_or(0) != 0;
}

IscsiSessionType getSessionType(const CMPIBroker* broker, const std::string& text)
{
    enum : uint32_t { normalInMib = 1, discoveryInMib = 2 };
    constexpr size_t longestTrace = 79;

    const std::optional<uint32_t> type = numberIn(text);
    if (!type)
        return IscsiSessionType::Unknown;
    if (type == discoveryInMib)
        return IscsiSessionType::Discovery;
    if (type != normalInMib)
        trace(broker, 0, className,
              (" Failed to discern QUARN Session type: " + text).substr(0, longestTrace).c_str());
    return IscsiSessionType::Normal;
}

std::string getEndPoint(const Filer& filer, const Session& session)
{
    const kuri::Connection connection(filer, noConnection);
    const Text tag(getTargetPortalTagBySessionID(connection.get(), session.mSessionIndex));
    return tag ? session.mEndPointName + "t" + tag.get() : "NOT AVAILABLE";
}

void getSingleInstance(InstanceBuilder& out, const Session& session)
{
    const INSTNODEDATA node =
        session.node ? *session.node
                     : getInstNodeData(out.broker(), kuri::Connection(out.filer(), noConnection));
    out.set("Directionality", Directionality::Bidirectional);
    out.setLazily("SessionType", [&] { return getSessionType(out.broker(), session.mSesType); });
    out.set("TSIH", numberIn(session.mTSIH));
    out.setLazily("EndpointName", [&] { return getEndPoint(out.filer(), session); });
    out.set("CurrentConnections", numberIn(session.mCurrConnections));
    out.set("InitialR2T", flagIn(session.mInitialR2T));
    out.set("ImmediateData", flagIn(session.mImmediateData));
    out.set("MaxOutstandingR2T", numberIn(session.mMaxOutstandingR2T));
    out.set("MaxUnsolicitedFirstDataBurstLength", numberIn(session.mMaxUnsolFirstBurstLen));
    out.set("MaxDataBurstLength", numberIn(session.mMaxDataBurstLen));
    out.set("DataSequenceInOrder", flagIn(session.mDataSeqInOrder));
    out.set("DataPDUInOrder", flagIn(session.mDataPDUInOrder));
    out.set("ErrorRecoveryLevel", numberIn(session.mErrRecvLvl));
    out.set("DefaultTimeToWait", static_cast<uint32_t>(node.mDefaultTimeToWait));
    out.set("DefaultTimeToRetain", static_cast<uint32_t>(node.mDefaultTimeToRetain));
    out.set("MaxConnectionsPerSession", static_cast<uint32_t>(node.mMaxConnectionsPerSession));
    out.set("RequestedState", RequestedState::NoChange);
    out.set("EnabledDefault", EnabledState::Enabled);
    out.setCaptionAndDescription(className);
}

constexpr Library<Session> library{
    .className = className,
    .select = selectSessions,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .notFound = "Instance not found",
    .outOfMemory = "QUARN_iSCSISession Failed to allocate provider",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
