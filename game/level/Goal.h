#pragma once

#include <string>

#include "engine/content/References.h"
#include "engine/render/Sprite.h"
#include "engine/streams/ReactiveProperty.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::Services
{

// A marker of something the level asks the player to achieve, on a scene object (usually an
// interactive object whose last state completes it). Goals with equal Id form one goal type, shown
// together by the interface. A goal completes once and stays complete.
class Goal final : public Core::CoreComponent
{
public:
    // Authored: the goal type this goal belongs to.
    std::string Id = "goal_id";
    // Authored: the picture of the goal type.
    Engine::Content::AssetRef<Engine::Sprite> Icon;

    // False until SetCompleted; a new subscriber hears the current value at once.
    const Engine::IReadOnlyReactiveProperty<bool>& IsCompleted() const { return _isCompleted; }

    // Marks the goal complete and notifies; does nothing when it already is.
    void SetCompleted();

private:
    Engine::ReactiveProperty<bool> _isCompleted{false};
};

}  // namespace Quorvane::Services
