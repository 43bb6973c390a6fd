// The records that the iSCSI libraries take as hint 1. A null text selects everything.
#pragma once

/// The session in one row of the session table, provided it has this TSIH.
struct ISCSISESSIONFILTER {
    const char* mTSIH;
    const unsigned long* mSSN; ///< Not null.
};

struct ISCSICONNECTIONBYSESSIONFILTER {
    const char* mTSIH;
    const unsigned long* mSessionIndex;
};

struct ISCSIPROTOCOLENDPOINTFILTER {
    const char* mNode;
    const char* mPortalTag;
};
