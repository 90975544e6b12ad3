#pragma once

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The base of the feedback handlers a restore mutes (sound, effect and action handlers): a
// component on a state's own object, of the kind the state's settings name. While its controller
// restores a saved level it is muted, so that entering the saved state again makes no sound, plays
// no effect and runs no action. Injected and initialised by the level scope's scene injector.
class MutableHandler : public Core::CoreComponent,
                       public Core::IAutoInject,
                       public Engine::DI::IInjectable,
                       public Engine::DI::IInitializable
{
public:
    // Nothing here; a kind follows its state from here.
    void Initialize() override {}

    bool IsMuted() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

private:
    bool _mute = false;
};

}  // namespace Quorvane::Entities::StateController::Handlers
