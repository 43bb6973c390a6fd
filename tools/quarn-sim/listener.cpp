/*
 * Listens on one address and gives each accepted connection its own thread. The acceptor thread
 * adds connections to the list and removes finished ones, and the mutex guards the list against a
 * hangUp from elsewhere. A connection is ended by shutting its socket down, which wakes a blocked
 * reader; the descriptor is closed only after the thread is joined, so its number cannot be reused
 * under a running one.
 */
#include "listener.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace quarn::sim {

Listener::Socket::~Socket()
{
    close(mDescriptor);
}

void Listener::Socket::enable(int level, int option) const
{
    const int on = 1;
    setsockopt(mDescriptor, level, option, &on, sizeof on);
}

void Listener::Socket::shutDown() const
{
    shutdown(mDescriptor, SHUT_RDWR);
}

Listener::Listener(const std::string& address, uint16_t port, Serve serve)
    : mServe(std::move(serve)), mSocket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    if (port != 0)
        mSocket.enable(SOL_SOCKET, SO_REUSEADDR);
    const sockaddr_in local{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr(address.c_str())}};
    if (bind(mSocket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        listen(mSocket.get(), SOMAXCONN) != 0) {
        // Saved first, since formatting the message may change errno. A failed socket() ends up
        // here too, as bind refuses descriptor -1.
        const int error = errno;
        throw std::system_error(error, std::generic_category(),
                                fmt::format("Cannot listen on {}:{}", address, port));
    }
    mAcceptor = std::jthread([this](const std::stop_token& stop) { acceptAll(stop); });
}

Listener::~Listener()
{
    // The order matters. The stop must be visible when the shutdown wakes accept4, and the
    // acceptor must be gone before hangUp, or a connection accepted later would stay open and
    // joining its thread could block.
    mAcceptor.request_stop();
    mSocket.shutDown();
    mAcceptor.join();
    hangUp();
}

uint16_t Listener::port() const
{
    // Asks the kernel, since the port requested may have been 0.
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(mSocket.get(), reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
}

void Listener::hangUp()
{
    const std::lock_guard lock(mMutex);
    for (const Connection& connection : mConnections)
        connection.socket.shutDown();
}

void Listener::acceptAll(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        const int accepted = accept4(mSocket.get(), nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0 && (errno == EMFILE || errno == ENFILE))
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // until a connection ends

        const std::lock_guard lock(mMutex);
        mConnections.remove_if([](const Connection& connection) { return connection.finished.load(); });
        if (accepted >= 0) {
            Connection& connection = mConnections.emplace_back(accepted);
            connection.thread = std::jthread([this, &connection] { serve(connection); });
        }
    }
}

void Listener::serve(Connection& connection) const
{
    connection.socket.enable(IPPROTO_TCP, TCP_NODELAY);
    try {
        mServe(connection.socket.get());
    } catch (const std::exception& error) {
        fmt::print(stderr, "quarn-sim: {}\n", error.what());
    }
    // Shows the client the end at once. The descriptor stays open until the acceptor next clears
    // the list, which it does when accept4 returns.
    connection.socket.shutDown();
    // Set last: the acceptor joins the thread under the lock once it sees this, so slow work after
    // it would hold up new connections and hangUp.
    connection.finished = true;
}

} // namespace quarn::sim
