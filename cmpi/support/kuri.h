// Requests to a storage system's management API, for a library that words its own.
//
// Where a step takes a `failure`, that is its message when it fails; the default is that for lack of memory.
#pragma once

#include "support/error.h"
#include "wbemquarni/kuri.h"

#include <vector>

namespace quarn::kuri {

/// An element of a reply, valid as long as the reply. One that is absent has no children.
class Node {
public:
    explicit Node(const KURIElement* element) : mElement(element) {}

    explicit operator bool() const { return mElement != nullptr; }
    Node child(const char* name) const { return Node(getChildElement(mElement, name)); }
    Node requiredChild(const char* name, const char* failure) const;
    std::vector<Node> children(const char* failure = nullptr) const;
    /// Null when absent.
    const char* text(const char* name) const { return getStringElement(mElement, name); }
    int64_t integer(const char* name, int64_t fallback = 0) const
    {
        return getIntElement(mElement, name, fallback);
    }
    bool flag(const char* name) const { return getBoolElement(mElement, name, 0); }

protected:
    const KURIElement* mElement;
};

/// A request, or a part of one.
class Element {
public:
    explicit Element(const char* name, const char* failure = nullptr);
    Element(Element&& other) noexcept : mElement(other.mElement) { other.mElement = nullptr; }
    ~Element() { freeElement(mElement); }

    Element& addText(const char* name, const std::string& value, const char* failure = nullptr);
    Element& addInteger(const char* name, int64_t value, const char* failure = nullptr);
    Element& addFlag(const char* name, bool value, const char* failure = nullptr);
    Element& addChild(Element child, const char* failure = nullptr);

    const KURIElement* get() const { return mElement; }

private:
    KURIElement* mElement;
};

class Reply : public Node {
public:
    Reply(KURIElement* reply, const KURIServer* server) : Node(reply), mServer(server) {}
    Reply(Reply&& other) noexcept : Node(other), mServer(other.mServer) { other.mElement = nullptr; }
    ~Reply() { freeElement(const_cast<KURIElement*>(mElement)); }

    bool passed() const { return checkResultStatus(mElement) == 1; }
    int errorNumber() const { return getResultErrorNum(mElement); }
    /// The storage system's address and its reason. The connection must still be there.
    std::string error() const;

private:
    const KURIServer* mServer;
};

/// Lasts one CIM request. Opening it is cheap: the network connections under it are pooled.
class Connection {
public:
    explicit Connection(const Filer& filer, const char* failure = nullptr);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { destroyServerInfo(mServer); }

    KURIServer* get() const { return mServer; }
    /// After an SNMP getter that has no status: throws its failure, unless the object was merely absent.
    void checkLastRead() const;

private:
    KURIServer* mServer;
};

/// The reply, whether it passed or not.
Reply send(KURIServer* server, const Element& request);
/// A reply that passed. Any other is thrown, with the storage system's reason.
Reply call(KURIServer* server, const Element& request);

} // namespace quarn::kuri
