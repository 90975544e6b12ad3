/*
 * Lets the level scope find the scene's interface layout and switches parts of it; name searches
 * start at the layout's own object, while the switched objects come from the authored list
 * instead.
 */
#include "game/ui/level/GameLayout.h"

#include "engine/di/SceneRegistration.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::CoreGame
{

void GameLayout::Install(Engine::DI::ContainerBuilder& builder)
{
    Engine::DI::RegisterComponentInLoadedScenes<GameLayout>(builder).AsSelf();
}

Engine::SceneObject* GameLayout::FindDescendant(std::string_view name) const
{
    return Core::Extensions::SceneObjectExtensions::Q1(GetSceneObject(), name);
}

void GameLayout::ToggleInGameInterface(bool isActive)
{
    for (const Engine::Ref<Engine::SceneObject>& object : InGameInterface)
    {
        // The reference is resolved once per entry, so a destroyed object yields null and the loop
        // goes on.
        if (Engine::SceneObject* live = object.Get())
        {
            live->SetActive(isActive);
        }
    }
}

}  // namespace Quorvane::UI::CoreGame
