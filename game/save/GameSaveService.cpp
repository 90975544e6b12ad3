/*
 * Installs the preferences storage and the save service built on it into the same container scope.
 */
#include "game/save/GameSaveService.h"

#include "framework/services/PreferencesStorage.h"

namespace Quorvane::Services
{

void GameSaveService::Install(Engine::DI::ContainerBuilder& builder)
{
    Core::Services::PreferencesStorage::Install(builder);
    SaveService::Install<GameSaveService>(builder);
}

}  // namespace Quorvane::Services
