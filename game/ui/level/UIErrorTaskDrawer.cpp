/*
 * Keeps each target as an Engine::Ref instead of a plain pointer, because a target may be
 * destroyed while still listed.
 */
#include "game/ui/level/UIErrorTaskDrawer.h"

#include "game/level/ITaskTarget.h"

namespace Quorvane::UI::CoreGame
{

void UIErrorTaskDrawer::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIErrorTaskDrawer>().AsSelf();
}

void UIErrorTaskDrawer::Draw(Services::ITaskTarget& target)
{
    _drawnTargets.Add(Engine::Ref<Services::ITaskTarget>(&target));
}

}  // namespace Quorvane::UI::CoreGame
