#include "game/ui/level/GameLayout.h"

#include "engine/di/SceneRegistration.h"

namespace Quorvane::UI::CoreGame
{

void GameLayout::Install(Engine::DI::ContainerBuilder& builder)
{
    Engine::DI::RegisterComponentInLoadedScenes<GameLayout>(builder).AsSelf();
}

void GameLayout::ToggleInGameInterface(bool isActive)
{
    for (const Engine::Ref<Engine::SceneObject>& object : InGameInterface)
    {
        if (Engine::SceneObject* live = object.Get())
        {
            live->SetActive(isActive);
        }
    }
}

}  // namespace Quorvane::UI::CoreGame
