#pragma once

#include "engine/di/ContainerBuilder.h"
#include "framework/services/SaveService.h"
#include "game/save/SaveObject.h"

namespace Quorvane::Services
{

// The game's one save document, owned by the application root scope: read once when the scope
// initialises it, written to the preferences key "save" (see SaveService for the throttle and
// transactions). Its registry must hold the save types (Common::RegisterSaveTypes).
class GameSaveService final : public Core::Services::SaveService<Common::SaveObject>
{
public:
    using SaveService::SaveService;

    // Registers the preferences storage under ISaveStorage, then the service as itself and its
    // entry points, in `builder`'s scope: the root scope, so there is one document per run.
    static void Install(Engine::DI::ContainerBuilder& builder);
};

}  // namespace Quorvane::Services
