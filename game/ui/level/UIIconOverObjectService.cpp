/*
 * Loads and draws nothing: each request becomes a record of a scene reference and the moved-in
 * sprite address in a bounded list.
 */
#include "game/ui/level/UIIconOverObjectService.h"

#include <utility>

namespace Quorvane::UI::CoreGame
{

void UIIconOverObjectService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIIconOverObjectService>().AsSelf();
}

void UIIconOverObjectService::Show(Engine::SceneObject& object, std::string iconAddress)
{
    _shownIcons.Add({Engine::Ref<Engine::SceneObject>(&object), std::move(iconAddress)});
}

}  // namespace Quorvane::UI::CoreGame
