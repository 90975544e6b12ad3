#pragma once

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/math/Vector3.h"
#include "game/entities/VFXHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// Plays an effect once at each moment of the state on the same object: its entry and exit, and
// the start, each hit and the end of the work on it. Effects stand at the state object's world
// position plus Offset; an empty template plays nothing for its moment.
class VFXHandlerStandard final : public VFXHandler
{
public:
    using TemplateRef = Engine::Content::AssetRef<Engine::Content::Template>;

    // Authored; each may be empty.
    TemplateRef InteractStart;
    TemplateRef InteractTick;
    TemplateRef InteractFinish;
    TemplateRef StateEnter;
    TemplateRef StateExit;
    // Authored: one unit nearer the viewer by default.
    Engine::Vector3 Offset{0.0f, 0.0f, -1.0f};

    // Follows the state on the same object until the handler is disposed; without a state there
    // it does nothing.
    void Initialize() override;

private:
    // Not awaited: the effect removes itself once its particles died.
    void Play(const TemplateRef& effect);
};

}  // namespace Quorvane::Entities::StateController::Handlers
