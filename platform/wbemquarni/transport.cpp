#include "transport.h"

#include "failure.h"
#include "reply_text.h"
#include "request_memory.h"
#include "settings/settings.h"
#include "wbemquarni/background.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

std::string KURIServer::address() const
{
    const bool isIPv6 = host.find(':') != std::string::npos;
    return isIPv6 ? fmt::format("[{}]:{}", host, port) : fmt::format("{}:{}", host, port);
}

namespace quarn::storage {
namespace {

using Clock = std::chrono::steady_clock;
using settings::Settings;

constexpr size_t maxIdleConnections = 16;
constexpr size_t maxFacts = 4096;
constexpr std::chrono::seconds factLifetime{1};

/// A curl handle keeps its connection open between transfers.
using Connection = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

struct Fact {
    std::string value;
    Clock::time_point expiry;
};

/// Never the same twice, so that one peer's cannot be taken for that of the peer it replaces.
uint64_t newEra()
{
    static std::atomic<uint64_t> last;
    return ++last;
}

/// What is kept about one storage system for as long as the settings stay the same.
struct Peer {
    std::shared_ptr<const Settings> settings;
    std::mutex mutex; ///< Guards what follows, and is never held across an exchange.
    std::vector<Connection> idle;
    Clock::time_point silentUntil;
    std::unordered_map<std::string, Fact> facts;
    uint64_t era = newEra();
};

std::shared_ptr<Peer> peerOf(const KURIServer& server)
{
    struct Peers {
        std::mutex mutex;
        std::shared_ptr<const Settings> settings;
        std::map<std::pair<std::string, unsigned>, std::shared_ptr<Peer>> byAddress;
    };
    // Never destroyed: the host's threads may still be here while the process exits.
    static Peers& peers = *new Peers;

    const auto settings = shouldCheckSettings() ? settings::current() : nullptr;
    noteSettingsChecked();
    decltype(peers.byAddress) outdated; // Closed after the lock is released.
    const std::lock_guard lock(peers.mutex);
    if (settings && settings != peers.settings) {
        outdated.swap(peers.byAddress);
        peers.settings = settings;
    }
    std::shared_ptr<Peer>& peer = peers.byAddress[{server.host, server.port}];
    if (!peer) {
        peer = std::make_shared<Peer>();
        peer->settings = peers.settings;
    }
    return peer;
}

struct Download {
    size_t limit;
    ReplyText body;
    CURL* curl = nullptr;
    bool tooLarge = false;
    const char* problem = nullptr;
};

std::string tooLarge(size_t limit)
{
    return fmt::format("the reply is larger than {} bytes, the limit that limits.reply sets", limit);
}

/// What the reply's headers announce, else 0.
size_t announcedLength(CURL* curl)
{
    curl_off_t length = -1;
    return curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0
               ? static_cast<size_t>(length)
               : 0;
}

size_t receive(char* data, size_t, size_t size, void* destination) noexcept
{
    auto& download = *static_cast<Download*>(destination);
    if (size > download.limit - download.body.size()) {
        download.tooLarge = true;
        return 0;
    }
    try {
        // A reply of some megabytes would otherwise be copied each time that its text doubles.
        if (download.body.size() == 0)
            download.body.reserve(std::min(announcedLength(download.curl), download.limit));
        download.body.append(data, size);
        return size;
    } catch (...) {
        download.problem = "Insufficient memory";
        return 0;
    }
}

thread_local int (*gGiveUp)();

int shouldGiveUp(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept
{
    return gGiveUp && gGiveUp();
}

template <class Value>
void setOption(CURL* curl, CURLoption option, Value value)
{
    if (const CURLcode code = curl_easy_setopt(curl, option, value))
        throw Failure(curl_easy_strerror(code));
}

bool verifiesCertificate(const KURIServer& server, const Settings& settings)
{
    for (const settings::StorageSystem& system : settings.systems)
        if (system.host == server.host && system.port == server.port)
            return system.verifyCertificate;
    return true;
}

/// Whether the exchange failed because the peer's certificate did not pass. OpenSSL may report a bad
/// signature as a failure of its own rather than of the certificate.
bool refusedCertificate(CURL* curl, CURLcode code, const KURIServer& server, const Settings& settings)
{
    long verification = 0; // X509_V_OK
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verification);
    return code == CURLE_PEER_FAILED_VERIFICATION ||
           (code == CURLE_SSL_CONNECT_ERROR && verification != 0 && verifiesCertificate(server, settings));
}

Connection newConnection(const KURIServer& server, const Settings& settings)
{
    // An empty Expect saves the round trip that curl would spend on a large request.
    static curl_slist expect{const_cast<char*>("Expect:"), nullptr};
    static curl_slist headers{const_cast<char*>("Content-Type: text/xml; charset=utf-8"), &expect};

    startTransport();
    Connection connection(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = connection.get();
    if (!curl)
        throw std::bad_alloc();
    const std::string url =
        fmt::format("{}://{}/api/kuri", server.https ? "https" : "http", server.address());
    setOption(curl, CURLOPT_URL, url.c_str());
    setOption(curl, CURLOPT_HTTPHEADER, &headers);
    setOption(curl, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    setOption(curl, CURLOPT_NOSIGNAL, 1L); // The signals belong to the CIM server.
    setOption(curl, CURLOPT_PROXY, "");    // A proxy in its environment is not meant for our logins.
    setOption(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    setOption(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.requestTimeout.count()));
    setOption(curl, CURLOPT_WRITEFUNCTION, receive);
    // A listing of some hundred records comes in one read, not in a read and a wait for each 16 KB.
    setOption(curl, CURLOPT_BUFFERSIZE, 64L * 1024);
    setOption(curl, CURLOPT_XFERINFOFUNCTION, shouldGiveUp);
    setOption(curl, CURLOPT_NOPROGRESS, 0L);
    // A reply that announces its length fails before any of it is read.
    setOption(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.replyLimit));
    if (!settings.caFile.empty()) {
        setOption(curl, CURLOPT_CAINFO, settings.caFile.c_str());
        setOption(curl, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (!verifiesCertificate(server, settings)) {
        setOption(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        setOption(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    return connection;
}

Connection takeConnection(Peer& peer, const KURIServer& server, Effect effect)
{
    {
        const std::lock_guard lock(peer.mutex);
        if (Clock::now() < peer.silentUntil)
            throw Failure("not asked, because it timed out a moment ago");
        // When a reused connection dies without an answer, curl sends the request again. On a new one it
        // never does.
        if (effect == Effect::Reads && !peer.idle.empty()) {
            Connection connection = std::move(peer.idle.back());
            peer.idle.pop_back();
            return connection;
        }
    }
    return newConnection(server, *peer.settings);
}

} // namespace

KURIServer serverOf(const Filer* filer)
{
    if (!filer)
        throw Failure("No storage system was given");
    return {filer->mHost, filer->mPort, filer->mComType == MX_HTTPS, filer->mUserName, filer->mPwd};
}

void startTransport()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        throw Failure(fmt::format("Cannot start the HTTP client: {}", curl_easy_strerror(started)));
}

std::string post(const KURIServer& server, const std::string& body, Effect effect)
{
    return *post(server, body, effect, nullptr);
}

std::optional<std::string> post(const KURIServer& server, const std::string& body, Effect effect,
                                const std::string* earlier)
{
    const std::shared_ptr<Peer> peer = peerOf(server);
    Download download{peer->settings->replyLimit, ReplyText(earlier)};
    char detail[CURL_ERROR_SIZE] = "";
    Connection connection = takeConnection(*peer, server, effect);
    CURL* curl = download.curl = connection.get();
    setOption(curl, CURLOPT_USERNAME, server.user.c_str());
    setOption(curl, CURLOPT_PASSWORD, server.password.c_str());
    setOption(curl, CURLOPT_POSTFIELDS, body.data());
    setOption(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    setOption(curl, CURLOPT_WRITEDATA, &download);
    setOption(curl, CURLOPT_ERRORBUFFER, detail);
    const CURLcode code = curl_easy_perform(curl);
    setOption(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));

    // Even a change that failed may have been carried out. New settings may have replaced the peer meanwhile,
    // and broken ones must not fail a change that was made.
    if (effect == Effect::Changes)
        reporting(nullptr, [&] { forgetFacts(server); });

    if (code == CURLE_OPERATION_TIMEDOUT) {
        const std::lock_guard lock(peer->mutex);
        peer->silentUntil = Clock::now() + peer->settings->holdOff;
    }
    if (download.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        throw Failure(tooLarge(peer->settings->replyLimit));
    if (code != CURLE_OK && refusedCertificate(curl, code, server, *peer->settings))
        throw Failure(fmt::format("the storage system's certificate was refused: {}",
                                  *detail ? detail : curl_easy_strerror(code)));
    if (code != CURLE_OK)
        throw Failure(download.problem ? download.problem : *detail ? detail : curl_easy_strerror(code));

    long httpStatus = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus);
    {
        const std::lock_guard lock(peer->mutex);
        if (peer->idle.size() < maxIdleConnections)
            peer->idle.push_back(std::move(connection));
    }
    if (httpStatus == 401 || httpStatus == 403)
        throw Failure(
            fmt::format("the login of user {} was refused (HTTP status {})", server.user, httpStatus));
    if (httpStatus != 200)
        throw Failure(fmt::format("HTTP status {}", httpStatus));
    if (download.body.isEarlier())
        return std::nullopt;
    return download.body.take();
}

std::string remembered(const KURIServer& server, const std::string& fact,
                       const std::function<std::string()>& ask, Clock::time_point* until)
{
    const std::shared_ptr<Peer> peer = peerOf(server);
    std::unique_lock lock(peer->mutex);
    if (auto known = peer->facts.find(fact);
        known != peer->facts.end() && Clock::now() < known->second.expiry) {
        if (until)
            *until = known->second.expiry;
        return known->second.value;
    }
    const uint64_t eraBefore = peer->era;

    lock.unlock();
    std::string value = ask();
    lock.lock();

    if (peer->facts.size() >= maxFacts)
        peer->facts.clear();
    if (until)
        *until = Clock::time_point();
    if (peer->era == eraBefore) {
        const Fact& kept = peer->facts[fact] = {value, Clock::now() + factLifetime};
        if (until)
            *until = kept.expiry;
    }
    return value;
}

void forgetFacts(const KURIServer& server)
{
    const std::shared_ptr<Peer> peer = peerOf(server);
    const std::lock_guard lock(peer->mutex);
    peer->facts.clear();
    peer->era = newEra();
}

uint64_t eraOf(const KURIServer& server)
{
    const std::shared_ptr<Peer> peer = peerOf(server);
    const std::lock_guard lock(peer->mutex);
    return peer->era;
}

} // namespace quarn::storage

void abandonRequestsWhen(int (*giveUp)())
{
    quarn::storage::gGiveUp = giveUp;
}
