#pragma once

#include "engine/di/ContainerBuilder.h"
#include "game/economy/ICoreGameBoosterHandlerService.h"

namespace Quorvane::Services
{

// The level's booster effects until the economy is built: none (see
// ICoreGameBoosterHandlerService).
class NullCoreGameBoosterHandlerService final : public ICoreGameBoosterHandlerService
{
public:
    // A singleton of the level scope, as ICoreGameBoosterHandlerService.
    static void Install(Engine::DI::ContainerBuilder& builder);

    void ApplyBoosterEffect(DataObjects::FromBalancy::BoosterType /*boosterType*/) override {}
};

}  // namespace Quorvane::Services
