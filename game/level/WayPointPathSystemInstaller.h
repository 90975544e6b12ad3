#pragma once

#include "engine/di/ContainerBuilder.h"

namespace Quorvane::Services
{

// The path system of a level scope: the path drawing diagnostics and the level's way-point graph.
class WayPointPathSystemInstaller
{
public:
    // Registers PathDebug as itself only, then the first WayPointPathGraph in the loaded scenes
    // (inactive objects included) as itself; the scope injects the graph when it is built, and a
    // scene without one fails the build.
    static void Install(Engine::DI::ContainerBuilder& builder);
};

}  // namespace Quorvane::Services
