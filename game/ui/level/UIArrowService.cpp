/*
 * Records each warning request in a bounded list without comparing targets, so one asked for twice
 * is kept twice.
 */
#include "game/ui/level/UIArrowService.h"

namespace Quorvane::UI::CoreGame
{

void UIArrowService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIArrowService>().AsSelf();
}

void UIArrowService::ShowWarning(Services::ITaskTarget& target)
{
    _warnings.Add(Engine::Ref<Services::ITaskTarget>(&target));
}

}  // namespace Quorvane::UI::CoreGame
