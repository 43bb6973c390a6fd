// Quotas: the configuration, the users and groups that it names, and the report of what is used.
#pragma once

#include "wbemquarni/filer.h"

enum QuotaTypeEnum { QUOTA_TYPE_UNKNOWN = -1, QUOTA_TYPE_USER, QUOTA_TYPE_GROUP, QUOTA_TYPE_TREE };

enum QuotaPrincipalFormatEnum {
    QUOTA_PRINCIPAL_FORMAT_UNKNOWN,
    QUOTA_PRINCIPAL_FORMAT_DEFAULT, ///< Stands for everyone who has no entry of their own.
    QUOTA_PRINCIPAL_FORMAT_UNIX,
    QUOTA_PRINCIPAL_FORMAT_WINDOWS,
};

/// What tells one entry of a storage system from the others.
struct QuotaKURIKeys {
    QuotaTypeEnum mType;
    const char* mTarget; ///< The principals' names with commas between them, or the path of a tree.
    const char* mVolume;
    const char* mRelativeTree; ///< Null, like the next, for an entry that covers its whole volume.
    const char* mAbsoluteTree;
};
QUARN_RECORD(QuotaKURIKeys, freeQuotaKURIKeys, freeQuotaKURIKeysList)

/// An empty tree counts as none.
QUARN_API QuotaKURIKeys* newQuotaKURIKeys(QuotaTypeEnum type, const char* target, const char* volume,
                                          const char* relativeTree, QUARNStatus* status);
QUARN_API const char* getFilerQuotaEntryAbsoluteTree(const QuotaKURIKeys* keys);

constexpr uint64_t QUOTA_NO_LIMIT = UINT64_MAX;

/// Space is in bytes.
struct QuotaLimits {
    uint64_t mDiskLimit;
    uint64_t mFileLimit;
    uint64_t mSoftDiskLimit;
    uint64_t mSoftFileLimit;
};

struct FilerQuotaEntry {
    QuotaKURIKeys mKeys;
    QuotaLimits mLimits;
};
QUARN_RECORD(FilerQuotaEntry, freeFilerQuotaEntry, freeFilerQuotaEntries)

/// A list of FilerQuotaEntry. Each filter may be null.
QUARN_API VRKList getFilerQuotaEntries(const Filer* filer, const QuotaTypeEnum* type, const char* target,
                                       const char* principal, const char* volume, const char* relativeTree,
                                       QUARNStatus* status);
/// Null with a good status when there is none.
QUARN_API FilerQuotaEntry* getFilerQuotaEntry(const Filer* filer, const QuotaKURIKeys* keys, int reserved,
                                              QUARNStatus* status);

struct QuotaPrincipal {
    QuotaTypeEnum mPrincipalType;
    QuotaPrincipalFormatEnum mFormat;
    const char* mPrincipalName;
};
QUARN_RECORD(QuotaPrincipal, freeQuotaPrincipal, freeQuotaPrincipals)

// Lists of QuotaPrincipal, each once. A null name asks for all.
QUARN_API VRKList findFilerQuotaPrincipals(const Filer* filer, const char* name, int reserved,
                                           QUARNStatus* status);
QUARN_API VRKList findFilerQuotaPrincipalsFromEntry(const Filer* filer, const FilerQuotaEntry* entry,
                                                    QUARNStatus* status);

/// One row of a report.
struct QuotaReport {
    QuotaKURIKeys mKeys;
    QuotaTypeEnum mType;
    QuotaLimits mLimits;
    uint64_t mDiskUsed;
    uint64_t mFilesUsed;
};
QUARN_RECORD(QuotaReport, freeQuotaReport, freeQuotaReports)

/// A list of QuotaReport.
QUARN_API VRKList getQuotaReports(const Filer* filer, QUARNStatus* status);
QUARN_API QuotaTypeEnum getQuotaReportType(const QuotaReport* row);
QUARN_API const char* getQuotaReportTarget(const QuotaReport* row);
QUARN_API const char* getQuotaReportAbsoluteTree(const QuotaReport* row);
QUARN_API const char* getQuotaReportVolume(const QuotaReport* row);
