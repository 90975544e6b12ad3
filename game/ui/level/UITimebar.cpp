#include "game/ui/level/UITimebar.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::CoreGame
{

UITimebar::UITimebar(std::shared_ptr<GameLayout> layout)
    : _backBar(Core::Extensions::SceneObjectExtensions::Q1(layout->GetSceneObject(), ViewName))
{
    if (!_backBar)
    {
        throw Engine::InvalidOperationException("The level layout has no time bar view named \"" +
                                                std::string(ViewName) + "\"");
    }
}

void UITimebar::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UITimebar>().AsSelf();
}

}  // namespace Quorvane::UI::CoreGame
