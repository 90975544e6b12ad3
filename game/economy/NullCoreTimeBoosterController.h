#pragma once

#include "engine/di/ContainerBuilder.h"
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
};

}  // namespace Quorvane::Services
