#include "simulator.h"

namespace quarn::sim {

Station::Station(LabSystem lab, const CertificateAuthority& authority, Journal& journal, Faults& faults)
    : mAccess(std::move(lab.access)), mSystem(std::move(lab.tables)), mAuthority(authority),
      mJournal(journal), mFaults(faults),
      mListener(mAccess.host, mAccess.port, [this](int socket) { serve(socket); })
{
}

Access Station::access() const
{
    Access access = mAccess;
    access.port = mListener.port();
    return access;
}

void Station::serve(int socket)
{
    mJournal.noteConnection();
    // Put off until now, because it takes longer than the whole start.
    if (mAccess.https)
        std::call_once(mTlsMade, [this] { mTls = mAuthority.serverContext(mAccess.host); });
    serveHttp(socket, mTls, mAccess, [this](const std::string& body) { return post(body); });
}

HttpReply Station::post(const std::string& body)
{
    try {
        const Request request = parseRequest(body);
        mJournal.noteRequest(mAccess.name, request);
        const auto carryOut = [&] { return mSystem.answer(request); };
        if (const auto fault = mFaults.strike(mAccess.name, request.name))
            return replyWith(*fault, carryOut);
        return {.body = carryOut()};
    } catch (const Refusal& refusal) {
        return {.body = failedReply(refusal)};
    }
}

Simulator::Simulator(LabSystems lab)
{
    for (LabSystem& system : lab) {
        if (system.access.password.empty())
            system.access.password = randomPassword();
        mStations.emplace_back(std::move(system), mAuthority, mJournal, mFaults);
    }
    mWorkspace.writeCaFile(mAuthority.certificatePem());
    mWorkspace.writeSettings(systems());
}

std::vector<Access> Simulator::systems() const
{
    std::vector<Access> all;
    for (const Station& each : mStations)
        all.push_back(each.access());
    return all;
}

Station& Simulator::station(const std::string& name)
{
    for (Station& each : mStations)
        if (each.access().name == name)
            return each;
    throw std::runtime_error("The lab has no system " + name);
}

void Simulator::hangUp()
{
    for (Station& each : mStations)
        each.hangUp();
}

} // namespace quarn::sim
