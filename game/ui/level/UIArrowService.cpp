#include "game/ui/level/UIArrowService.h"

namespace Quorvane::UI::CoreGame
{

void UIArrowService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIArrowService>().AsSelf();
}

void UIArrowService::ShowWarning(Services::ITaskTarget& target)
{
    _warnings.emplace_back(&target);
}

}  // namespace Quorvane::UI::CoreGame
