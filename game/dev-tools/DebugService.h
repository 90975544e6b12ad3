#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/streams/ReactiveProperty.h"

namespace Quorvane::Services
{

// Switches of the developer tools that level objects follow: whether the way-point graph is drawn.
class DebugService
{
public:
    // Registers the service as itself only.
    static void Install(Engine::DI::ContainerBuilder& builder)
    {
        builder.Register<DebugService>().AsSelfOnly();
    }

    Engine::ReactiveProperty<bool> DebugPathGraph{true};
};

}  // namespace Quorvane::Services
