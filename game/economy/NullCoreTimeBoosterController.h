#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/streams/Subject.h"
#include "game/economy/ICoreTimeBoosterController.h"

namespace Quorvane::Services
{

// The level's timed boosters until the economy is built: none start (see
// ICoreTimeBoosterController).
class NullCoreTimeBoosterController final : public ICoreTimeBoosterController
{
public:
    // A singleton of the level scope, as ICoreTimeBoosterController.
    static void Install(Engine::DI::ContainerBuilder& builder);

    void Run(DataObjects::FromBalancy::BoosterType /*boosterType*/, float /*timeout*/) override {}
    bool IsRunning(DataObjects::FromBalancy::BoosterType /*boosterType*/) const override { return false; }
    const Engine::IObservable<BoosterStatePtr>& BoosterStarted() const override { return _boosterStarted; }
    const Engine::IObservable<BoosterStatePtr>& BoosterStopped() const override { return _boosterStopped; }

private:
    Engine::Subject<BoosterStatePtr> _boosterStarted;
    Engine::Subject<BoosterStatePtr> _boosterStopped;
};

}  // namespace Quorvane::Services
