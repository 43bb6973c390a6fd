#pragma once

#include "harness/implementation_library.h"

namespace quarn::test {

/// Reads a storage system's quota report and passes it to libfsqreportrecordcore. Throws when either fails.
std::vector<broker::Instance> quotaReportRecords(const ImplementationLibrary& library,
                                                 const std::string& system,
                                                 const broker::PropertyList& properties = {});

} // namespace quarn::test
