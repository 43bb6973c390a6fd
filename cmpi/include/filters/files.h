// The hints of the file services' implementation libraries. A null member does not restrict.
#pragma once

#include "wbemquarni/quota.h"
#include "wbemquarni/share.h"

/// The type comes first, so a library that takes the address of a ShareType takes this as well.
struct FILESHAREFILTER {
    ShareType mType;
    const char* mMount;
    const char* mUUID; ///< Of a volume.
};

struct FSQEntryFilter {
    const QuotaTypeEnum* mType;
    const char* mTarget;    ///< The entry's whole target.
    const char* mHasTarget; ///< The name of one of its principals.
    const char* mVolume;
    const char* mAbsoluteTree; ///< Or anyQuotaTree().
    const char* mRelativeTree;
};

/// Not a text, but a marker that asks for the entries that apply to some tree.
inline const char* anyQuotaTree()
{
    return reinterpret_cast<const char*>(UINTPTR_MAX);
}

enum FSQIdentityFilter {
    FSQIDENTITY_FILTER_UNKNOWN,
    FSQIDENTITY_FILTER_NONE,
    FSQIDENTITY_FILTER_NAME,
    FSQIDENTITY_FILTER_ENTRY, ///< The second hint is a FilerQuotaEntry.
};
