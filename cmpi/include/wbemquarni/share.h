// File sharing: the services, their settings, and what they share.
#pragma once

#include "wbemquarni/filer.h"

enum ShareType { SHARE_TYPE_UNKNOWN, SHARE_TYPE_CIFS, SHARE_TYPE_NFS, SHARE_TYPE_ALL };

struct Share {
    ShareType mType;
    const char* mMount;
    const char* mShare; ///< Its name. That of an NFS export is its mount path.
};
QUARN_RECORD(Share, freeShare, freeShares)

/// A list of Share. A filter that is not null must match exactly; an unknown type matches nothing.
QUARN_API VRKList getAllShares(const Filer* filer, ShareType type, const char* mount, const char* share,
                               const char* volumeUuid, QUARNStatus* status);
/// A new text. A path outside /vol/ lies in the root volume.
QUARN_API char* getVolumeNameFromMount(const Filer* filer, const char* mount, QUARNStatus* status);

/// Non-zero when the service, "NFS" or "CIFS", is enabled.
QUARN_API int isServiceLicensed(const Filer* filer, const char* service, QUARNStatus* status);
/// A new text, such as "3,4". Empty when the service is not enabled.
QUARN_API char* getServiceVersions(const Filer* filer, const char* service, QUARNStatus* status);

/// A storage system offers one for each enabled service, whose name it has. The records are constants.
struct FileExportSetting {
    const char* mName;
    ShareType mShareType;
    uint16_t mProtocolType; ///< A FileSharingProtocol of the CIM schema.
};

QUARN_API VRKList getFileExportSettings(const Filer* filer, ShareType type, QUARNStatus* status);
QUARN_API void freeFileExportSettings(VRKList settings);
// These two answer null with a good status when there is none.
QUARN_API const FileExportSetting* getFileExportSettingByName(const Filer* filer, const char* name,
                                                              QUARNStatus* status);
QUARN_API const FileExportSetting* getDefaultFileExportSetting(const Filer* filer, QUARNStatus* status);
QUARN_API ShareType getShareTypeFromProtocol(const char* settingName);
