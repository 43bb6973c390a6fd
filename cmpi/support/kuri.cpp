#include "support/kuri.h"

#include "support/text.h"
#include "wbemquarni/snmp.h"

#include <memory>

namespace quarn::kuri {
namespace {

void require(bool succeeded, const char* failure)
{
    if (succeeded)
        return;
    if (failure)
        throw Error(failure);
    throw std::bad_alloc();
}

} // namespace

Node Node::requiredChild(const char* name, const char* failure) const
{
    const Node node = child(name);
    require(static_cast<bool>(node), failure);
    return node;
}

std::vector<Node> Node::children(const char* failure) const
{
    const std::unique_ptr<KURIIterator, decltype(&freeIterator)> iterator(createIterator(mElement),
                                                                          freeIterator);
    require(iterator != nullptr, failure);
    std::vector<Node> nodes;
    while (const KURIElement* element = getNextElement(iterator.get()))
        nodes.emplace_back(element);
    return nodes;
}

Element::Element(const char* name, const char* failure) : mElement(_createElement(name))
{
    require(mElement, failure);
}

Element& Element::addText(const char* name, const std::string& value, const char* failure)
{
    require(addStringElement(mElement, name, value.c_str()), failure);
    return *this;
}

Element& Element::addInteger(const char* name, int64_t value, const char* failure)
{
    require(addIntElement(mElement, name, value), failure);
    return *this;
}

Element& Element::addFlag(const char* name, bool value, const char* failure)
{
    require(addBoolElement(mElement, name, value), failure);
    return *this;
}

Element& Element::addChild(Element child, const char* failure)
{
    require(addChildElement(mElement, child.mElement), failure);
    child.mElement = nullptr;
    return *this;
}

std::string Reply::error() const
{
    return Text(getErrorWithIP(mElement, mServer)).string();
}

Connection::Connection(const Filer& filer, const char* failure)
    : mServer(_createServerInfo(filer.mHost, filer.mUserName, filer.mPwd, filer.mDevice, filer.mComType,
                                filer.mPort, __FILE__, __LINE__))
{
    require(mServer, failure);
}

void Connection::checkLastRead() const
{
    checked([&](QUARNStatus* status) { getSNMPFailure(status, mServer); });
}

Reply send(KURIServer* server, const Element& request)
{
    return {_invokeServerElement(server, request.get()), server};
}

Reply call(KURIServer* server, const Element& request)
{
    Reply reply = send(server, request);
    if (!reply.passed())
        throw Error(reply.error());
    return reply;
}

} // namespace quarn::kuri
