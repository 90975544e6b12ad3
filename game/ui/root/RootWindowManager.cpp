/*
 * Hands the layout's templates and container to the base class during construction, so the layout
 * pointer must be set before it arrives here.
 */
#include "game/ui/root/RootWindowManager.h"

namespace Quorvane::UI
{

RootWindowManager::RootWindowManager(std::shared_ptr<RootLayout> layout,
                                     Engine::DI::IObjectResolver& resolver)
    : WindowManager(layout->GetWindowTemplates(), layout->GetWindowsContainer(), resolver)
{
}

void RootWindowManager::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<RootWindowManager>().AsSelf();
}

}  // namespace Quorvane::UI
