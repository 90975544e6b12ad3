#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AviabilityDisplayBase.h"

namespace Quorvane::Entities
{

// The availability sign of an object that is first built and then upgraded: the build signs while
// the controller's current state index is at most BuildMaxState, the upgrade signs after it, each
// set on or off by whether the level's stock holds what the current state needs.
class BuildUpgradeMarker final : public AviabilityDisplayBase
{
public:
    // One on and one off sign; either may be none.
    struct ToggleGroup
    {
        Engine::Ref<Engine::SceneObject> On;
        Engine::Ref<Engine::SceneObject> Off;
    };

    // Authored: the last state index of the build phase.
    std::int32_t BuildMaxState = 0;
    // Authored.
    ToggleGroup BuildSprites;
    ToggleGroup UpgradeSprites;

protected:
    void ShowAviability(bool available, StateController::IStateController& controller) override;
};

}  // namespace Quorvane::Entities
