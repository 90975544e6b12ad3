/*
 * Supplies the general window manager with the level layout's templates and container, and
 * registers itself with the container builder for injection.
 */
#include "game/ui/level/CoreGameWindowManager.h"

namespace Quorvane::UI::CoreGame
{

CoreGameWindowManager::CoreGameWindowManager(std::shared_ptr<GameLayout> layout,
                                             Engine::DI::IObjectResolver& resolver)
    : WindowManager(layout->GetWindowTemplates(), layout->GetWindowsContainer(), resolver)
{
}

void CoreGameWindowManager::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<CoreGameWindowManager>().AsSelf();
}

}  // namespace Quorvane::UI::CoreGame
