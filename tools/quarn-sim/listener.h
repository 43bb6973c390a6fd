#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace quarn::sim {

/// Accepts TCP connections and serves each on a thread of its own, so that no client waits for another.
class Listener {
public:
    /// Must return once the socket is shut down, and leave it open.
    using Serve = std::function<void(int socket)>;

    /// Port 0 takes any free one.
    Listener(const std::string& address, uint16_t port, Serve serve);
    /// Ends the connections and waits for their threads.
    ~Listener();

    uint16_t port() const;
    /// Ends the connections that are open now.
    void hangUp();

private:
    class Socket {
    public:
        explicit Socket(int descriptor) : mDescriptor(descriptor) {}
        Socket(const Socket&) = delete;
        ~Socket();

        int get() const { return mDescriptor; }
        void enable(int level, int option) const;
        void shutDown() const;

    private:
        int mDescriptor;
    };

    struct Connection {
        explicit Connection(int descriptor) : socket(descriptor) {}

        Socket socket;
        std::atomic<bool> finished = false;
        std::jthread thread; // last, so that it is joined before the socket is closed
    };

    void acceptAll(const std::stop_token& stop);
    void serve(Connection& connection) const;

    const Serve mServe;
    const Socket mSocket;
    std::mutex mMutex;
    std::list<Connection> mConnections;
    std::jthread mAcceptor;
};

} // namespace quarn::sim
