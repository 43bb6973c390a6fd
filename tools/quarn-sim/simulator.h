#pragma once

#include "faults.h"
#include "journal.h"
#include "lab_file.h"
#include "listener.h"
#include "storage_system.h"
#include "workspace.h"

namespace quarn::sim {

/// One storage system on the network.
class Station {
public:
    Station(LabSystem lab, const CertificateAuthority& authority, Journal& journal, Faults& faults);

    Access access() const;
    StorageSystem& system() { return mSystem; }
    void hangUp() { mListener.hangUp(); }

private:
    void serve(int socket);
    HttpReply post(const std::string& body);

    const Access mAccess;
    StorageSystem mSystem;
    const CertificateAuthority& mAuthority;
    std::once_flag mTlsMade;
    TlsContext mTls;
    Journal& mJournal;
    Faults& mFaults;
    Listener mListener; // last, since its threads use all the rest
};

/// A lab being served, and the settings that manage it.
class Simulator {
public:
    explicit Simulator(LabSystems lab);

    std::vector<Access> systems() const;
    Station& station(const std::string& name);
    void hangUp();

    const Workspace& workspace() const { return mWorkspace; }
    Journal& journal() { return mJournal; }
    Faults& faults() { return mFaults; }

private:
    const Workspace mWorkspace;
    const CertificateAuthority mAuthority;
    Journal mJournal;
    Faults mFaults;
    std::list<Station> mStations;
};

} // namespace quarn::sim
