/*
 * Fetches a quota report through the C interface and passes its list as the source of an
 * association request.
 */
#include "harness/quota_report.h"

#include "cmpikit/kit.h"
#include "harness/matchers.h"
#include "wbemquarni/quota.h"

namespace quarn::test {

std::vector<Instance> quotaReportRecords(const ImplementationLibrary& library, const std::string& system,
                                         const PropertyList& properties)
{
    const std::unique_ptr<Filer, void (*)(Filer*)> filer(
        getFilerByName(nullptr, nullptr, nullptr, nullptr, system.c_str(), 0), freeFiler);
    QUARNStatus status{1, nullptr};
    // Declared after the filer, so the report is freed first.
    const std::unique_ptr<VRKListNode, void (*)(VRKList)> report(getQuotaReports(filer.get(), &status),
                                                                 freeQuotaReports);
    if (!report)
        throw std::runtime_error(status.mErrString);
    // The instances are returned by value, before the report they were made from is freed.
    return must(library.associators("", report.get(), {}, properties));
}

} // namespace quarn::test
