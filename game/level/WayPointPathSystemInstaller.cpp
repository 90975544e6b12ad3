/*
 * Only registrations happen here: the graph is a component already placed in a loaded scene, so it
 * is looked up and not created.
 */
#include "game/level/WayPointPathSystemInstaller.h"

#include "engine/di/SceneRegistration.h"
#include "game/level/PathDebug.h"
#include "game/level/WayPointPathGraph.h"

namespace Quorvane::Services
{

void WayPointPathSystemInstaller::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<PathDebug>().AsSelfOnly();
    Engine::DI::RegisterComponentInLoadedScenes<WayPointPathGraph>(builder).AsSelf();
}

}  // namespace Quorvane::Services
