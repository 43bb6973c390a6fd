// QUARN_FSQuotaReportRecord: the rows of a quota report that the caller passes. They have no keys, so they
// can be neither listed nor looked up.
#include "support/files.h"

using namespace quarn;

namespace {

using Row = const QuotaReport*;

Records<Row> rowsOfReport(const Query& query)
{
    Records<Row> rows;
    for (Row row : elementsOf<QuotaReport>(static_cast<VRKList>(query.hint1.value())))
        rows.add(row);
    return rows;
}

void getSingleInstance(InstanceBuilder& out, const Row& row)
{
    const QuotaKURIKeys subject{.mType = getQuotaReportType(row),
                                .mTarget = getQuotaReportTarget(row),
                                .mVolume = getQuotaReportVolume(row),
                                .mAbsoluteTree = getQuotaReportAbsoluteTree(row)};
    describeQuota(out, subject, row->mLimits, NoLimit::WithoutValue);
    out.setArray("AmountUsed", {row->mDiskUsed, row->mFilesUsed});
}

constexpr Library<Row> library{
    .className = "QUARN_FSQuotaReportRecord",
    .select = rowsOfReport,
    .keys = [](PathBuilder&, const Row&) {},
    .properties = getSingleInstance,
};

std::nullptr_t refuse(const CMPIBroker* broker, CMPIStatus* status, const char* operation)
{
    raiseFormattedError(broker, status, CMPI_RC_ERR_NOT_SUPPORTED, "%s: %s not supported", library.className,
                        operation);
    return nullptr;
}

} // namespace

/// Every record has every property, whatever the list asks for.
QUARN_EXPORT CMPIArray* getAssociatorInstanceImpl(const CMPIBroker* pBrk, const CMPIContext* pCtx,
                                                  CMPIStatus* pStatus, Path pNamespace, const Filer*,
                                                  void* pReport, void*, const char**)
{
    return doEnumWork(library, {{{pBrk, pCtx}, pNamespace, nullptr}, Form::Instances, pReport}, nullptr,
                      pStatus);
}

QUARN_EXPORT CMPIArray* getAssociatorPathImpl(const CMPIBroker* pBrk, const CMPIContext*, CMPIStatus* pStatus,
                                              Path, const Filer*, void*, void*)
{
    return refuse(pBrk, pStatus, "getAssociatorPath");
}

QUARN_EXPORT CMPIArray* enumInstancesImpl(const CMPIBroker* pBrk, const CMPIContext*, CMPIStatus* pStatus,
                                          Path, const Filer*, const char**)
{
    return refuse(pBrk, pStatus, "enumInstances");
}

QUARN_EXPORT CMPIArray* enumInstNamesImpl(const CMPIBroker* pBrk, const CMPIContext*, CMPIStatus* pStatus,
                                          Path, const Filer*)
{
    return refuse(pBrk, pStatus, "enumInstanceNames");
}

QUARN_EXPORT CMPIInstance* getInstanceImpl(const CMPIBroker* pBrk, const CMPIContext*, CMPIStatus* pStatus,
                                           Path, const char**)
{
    return refuse(pBrk, pStatus, "getInstance");
}

QUARN_EXPORT int existsImpl(const CMPIBroker*, const CMPIContext*, Path, Filer**)
{
    return 0;
}
