#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/AssetOperation.h"
#include "engine/content/ContentModel.h"
#include "engine/tasks/Task.h"
#include "game/start-up/GamePlatform.h"

namespace Quorvane
{
namespace Scopes
{
class RootScope;
}

// How the game starts: once the asset system is ready, the root scope is made from its template
// on an object kept across scene loads (so it exists before anything of the loader runs), and then
// the loader scene is opened, whose start-up sequence takes the player on to "home".
class GameApplication
{
public:
    static constexpr std::string_view RootScopeAddress = "Scopes/RootScope.template";
    static constexpr std::string_view LoaderSceneName = "Loader";

    explicit GameApplication(GamePlatform& platform);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Completes once the loader scene is open; fails when the root scope's template cannot be
    // loaded, when the root scope does not build, or when the loader scene cannot be opened.
    Engine::Task<void> Start();
    // The first half of Start: the root scope, built, on its kept object.
    Engine::Task<void> BuildRootScope();

    // Null until Start made it.
    Scopes::RootScope* Root() const;

private:
    GamePlatform& _platform;
    // Held for the run: the root scope's template and the assets its fields name.
    Engine::Assets::AssetOperation<Engine::Content::Template> _rootLoad;
};

}  // namespace Quorvane
