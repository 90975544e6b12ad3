#pragma once

namespace Engine
{

// The message-bus settings of one scope. A scope's configuration makes one and passes it to every
// Install that registers a message broker, so that all brokers of the scope are registered the
// same way. It carries no settings yet: brokers deliver synchronously, in order of subscription.
struct BusOptions
{
};

}  // namespace Engine
