// httplib speaks the protocol, but on our own connections. Its own loop polls a kept-alive socket with sleeps
// in between, holds one of a fixed number of threads meanwhile, and cannot be told to break off a reply.
#include "http.h"

#include <httplib.h>

#include <poll.h>

#include <utility>

namespace quarn::sim {
namespace {

constexpr size_t largestRequest = 1 << 20;

/// Blocks without a time-out, and sends the head and body of a reply together.
class BufferedStream : public httplib::Stream {
public:
    BufferedStream(int socket, const TlsContext& tls)
        : mSocket(socket), mBio(BIO_new_socket(socket, BIO_NOCLOSE), BIO_free_all)
    {
        if (tls)
            mBio.reset(BIO_push(BIO_new_ssl(tls.get(), /*client=*/0), mBio.release()));
    }

    ssize_t read(char* data, size_t size) override
    {
        if (mUnread.empty()) {
            flush(); // the client may be waiting for "100 Continue"
            size_t count = 0;
            if (!BIO_read_ex(mBio.get(), mInput.data(), mInput.size(), &count))
                return -1;
            mUnread = {mInput.data(), count};
        }
        const size_t count = mUnread.copy(data, size);
        mUnread.remove_prefix(count);
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* data, size_t size) override
    {
        mOutput.append(data, size);
        return static_cast<ssize_t>(size);
    }

    /// Sends what was written, but for its last `withheld` bytes.
    void flush(size_t withheld = 0)
    {
        const std::string output = std::exchange(mOutput, {});
        std::string_view rest(output.data(), output.size() - std::min(withheld, output.size()));
        size_t count = 0;
        while (!rest.empty() && BIO_write_ex(mBio.get(), rest.data(), rest.size(), &count))
            rest.remove_prefix(count);
    }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return mSocket; }

private:
    int mSocket;
    std::unique_ptr<BIO, decltype(&BIO_free_all)> mBio;
    std::array<char, 16384> mInput{};
    std::string_view mUnread;
    std::string mOutput;
};

class HttpConnection : httplib::Server {
public:
    HttpConnection(int socket, const TlsContext& tls, const Access& access, const PostHandler& handler)
        : mStream(socket, tls), mHandler(handler),
          mLogin(httplib::make_basic_authentication_header(access.user, access.password).second)
    {
        // Only advertised: neither limit is enforced.
        set_keep_alive_max_count(INT_MAX);
        set_keep_alive_timeout(INT_MAX);
        set_payload_max_length(largestRequest);
        Post(apiPath, [this](const httplib::Request& request, httplib::Response& response) {
            post(request, response);
        });
    }

    void serve()
    {
        for (bool closed = false; !closed;) {
            mWithheld = 0;
            mUnannounced.clear();
            const bool answered = process_request(mStream, false, closed, prepare);
            mStream.flush(mWithheld);
            if (!mUnannounced.empty()) {
                mStream.write(mUnannounced.data(), mUnannounced.size());
                mStream.flush();
            }
            closed = closed || !answered || mWithheld > 0;
        }
    }

private:
    static void prepare(httplib::Request& request)
    {
        request.headers.erase("Accept-Encoding"); // compressing would cost more than all the rest
        request.headers.erase("Content-Type");    // httplib takes a form apart, and that is curl's default
    }

    void post(const httplib::Request& request, httplib::Response& response)
    {
        if (request.get_header_value("Authorization") != mLogin) {
            response.status = 401;
            response.set_header("WWW-Authenticate", R"(Basic realm="kuri")");
            return;
        }
        HttpReply reply = mHandler(request.body);
        waitWhileConnected(reply.delay);
        if (reply.sent == HttpReply::Sent::Half)
            mWithheld = reply.body.size() / 2;
        else if (reply.sent == HttpReply::Sent::Nothing)
            mWithheld = SIZE_MAX;
        response.status = reply.status;
        if (reply.unannounced) {
            // An old server's way: no length, and the end of the connection ends the body.
            mWithheld = SIZE_MAX;
            mUnannounced =
                "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\n\r\n" +
                reply.body;
            return;
        }
        response.body = std::move(reply.body);
        response.set_header("Content-Type", "text/xml; charset=utf-8");
    }

    void waitWhileConnected(std::chrono::milliseconds time) const
    {
        pollfd hangUp{.fd = mStream.socket(), .events = POLLRDHUP};
        if (time.count() != 0)
            poll(&hangUp, 1, static_cast<int>(time.count()));
    }

    BufferedStream mStream;
    const PostHandler& mHandler;
    const std::string mLogin;
    size_t mWithheld = 0;
    std::string mUnannounced; ///< A whole reply that httplib would give a length, sent instead of its own.
};

} // namespace

void serveHttp(int socket, const TlsContext& tls, const Access& access, const PostHandler& handler)
{
    HttpConnection(socket, tls, access, handler).serve();
}

} // namespace quarn::sim
