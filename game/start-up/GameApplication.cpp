#include "game/start-up/GameApplication.h"

#include <string>

#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/scopes/RootScope.h"

namespace Quorvane
{

GameApplication::GameApplication(GamePlatform& platform) : _platform(platform) {}

GameApplication::~GameApplication() = default;

Scopes::RootScope* GameApplication::Root() const
{
    return _platform.GetRuntime().GetServices().TryGet<Scopes::RootScope>();
}

Engine::Task<void> GameApplication::Start()
{
    co_await BuildRootScope();
    co_await _platform.Assets().LoadSceneByNameAsync(std::string(LoaderSceneName));
}

Engine::Task<void> GameApplication::BuildRootScope()
{
    Engine::Assets::AssetSystem& assets = _platform.Assets();
    if (!assets.IsInitialized())
    {
        co_await assets.Initialize();
    }

    _rootLoad = assets.LoadAssetAsync<Engine::Content::Template>(RootScopeAddress);
    const std::shared_ptr<const Engine::Content::Template> rootTemplate = co_await _rootLoad;

    Engine::SceneManager& scenes = _platform.GetRuntime().GetSceneManager();
    Engine::SceneObject& holder = Engine::Content::Instantiate(*rootTemplate);
    scenes.KeepAcrossSceneLoads(holder);
    if (Root() == nullptr)
    {
        throw Engine::InvalidOperationException("The root scope did not build");
    }
}

}  // namespace Quorvane
