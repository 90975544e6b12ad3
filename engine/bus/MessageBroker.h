#pragma once

#include <functional>
#include <utility>

#include "engine/core/Disposable.h"
#include "engine/core/Exceptions.h"
#include "engine/streams/ObserverList.h"

namespace Engine
{

// The sending side of one message type on a scope's bus.
template <typename T>
class IPublisher
{
public:
    virtual ~IPublisher() = default;
    // Delivers `message` to every current subscriber before returning.
    virtual void Publish(const T& message) = 0;
};

// The receiving side of one message type on a scope's bus.
template <typename T>
class ISubscriber
{
public:
    virtual ~ISubscriber() = default;
    // Registers `handler` for every later message until the returned handle is disposed (safe
    // from inside the handler and after the broker is gone). Throws ArgumentNullException for an
    // empty handler.
    [[nodiscard]] virtual DisposablePtr Subscribe(std::function<void(const T&)> handler) = 0;
};

// The bus of one message type in one scope: publishers and subscribers of that type share it.
// Delivery is synchronous and in order of subscription, over a snapshot of the subscribers, so a
// handler may subscribe, unsubscribe (itself or another) and publish again; a handler removed
// during a delivery is not called again in it, one added hears the next message. A handler that
// throws ends the delivery and the exception reaches the publisher. Destroying the broker drops
// every subscription.
template <typename T>
class MessageBroker final : public IPublisher<T>, public ISubscriber<T>
{
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    void Publish(const T& message) override { _handlers.Next(message); }

    [[nodiscard]] DisposablePtr Subscribe(std::function<void(const T&)> handler) override
    {
        if (!handler)
        {
            throw ArgumentNullException("handler");
        }
        return _handlers.Add(Observer<T>{std::move(handler), nullptr});
    }

private:
    Detail::ObserverList<T> _handlers;
};

}  // namespace Engine
