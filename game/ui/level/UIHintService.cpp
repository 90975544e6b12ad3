/*
 * Logs each hint request with its state and type in arrival order, including those of type None.
 */
#include "game/ui/level/UIHintService.h"

#include "game/entities/IState.h"

namespace Quorvane::UI::CoreGame
{

void UIHintService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIHintService>().AsSelf();
}

void UIHintService::ShowHint(IState& state, EHintType type)
{
    _requests.Add({&state, type});
}

}  // namespace Quorvane::UI::CoreGame
