#pragma once

#include "engine/bus/BusOptions.h"
#include "engine/bus/MessageBroker.h"
#include "engine/di/ContainerBuilder.h"

namespace Engine::DI
{

// Registers the bus of message type T for the scope being configured: one MessageBroker<T>,
// resolvable as IPublisher<T> and ISubscriber<T> (the same broker through both). Each scope that
// registers T gets its own broker; a child scope that does not reaches its parent's. Every broker
// of a scope is registered with that scope's bus options.
template <typename T>
void RegisterMessageBroker(ContainerBuilder& builder, const BusOptions& options)
{
    (void)options;  // Brokers deliver synchronously in subscription order; the options choose nothing yet.
    builder.Register<MessageBroker<T>>().template As<IPublisher<T>, ISubscriber<T>>();
}

}  // namespace Engine::DI
