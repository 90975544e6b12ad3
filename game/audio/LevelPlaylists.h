#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"
#include "game/common/LevelReferences.h"
#include "game/scenes/RuntimeResourcesService.h"

namespace Quorvane::Services
{

// How a level's audio picks its playlist: the one in the level's scene folder when the catalogue
// has it (`levelAddress` of the level's location and scene number), else its location's
// (`loadForLocation`). Either load follows RuntimeResourcesService: none when it failed, and
// cancelled with `token`.
template <class T>
Engine::Task<RuntimeResourcesService::Handle<T>> LoadLevelOrLocationPlaylist(
    std::shared_ptr<RuntimeResourcesService> resources, Common::LevelReference level,
    std::string (*levelAddress)(std::string_view, std::int32_t),
    Engine::Task<RuntimeResourcesService::Handle<T>> (RuntimeResourcesService::*loadForLocation)(
        std::string_view, RuntimeResourcesService::Token),
    RuntimeResourcesService::Token token)
{
    std::string own = levelAddress(level.Location, level.SceneNumber);
    if (co_await resources->IsLocationExists(own, token))
    {
        co_return co_await resources->Load<T>(std::move(own), token);
    }
    co_return co_await (resources.get()->*loadForLocation)(level.Location, token);
}

}  // namespace Quorvane::Services
