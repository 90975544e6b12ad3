#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/streams/ReactiveProperty.h"

namespace Quorvane::Core::Services
{

// The pause flag of a core level, written and read by the level's windows, game states and
// services. Starts unpaused with each level scope. Main thread only.
class PauseService
{
public:
    // Registers the service as itself only (created on first use).
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Sets the flag, notifying only when it changes.
    void TogglePause(bool flag) { _isPaused.SetValue(flag); }

    const Engine::IReadOnlyReactiveProperty<bool>& IsPaused() const { return _isPaused; }

private:
    Engine::ReactiveProperty<bool> _isPaused{false};
};

}  // namespace Quorvane::Core::Services
