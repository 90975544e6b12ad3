/*
 * Funnels level, meta level, map, home and event requests into one path: a GameLocation goes to
 * Load, which runs LoadUnderLoader, where InternalLoadLocationScene starts the scene load and
 * AwaitScene follows it to its end. The loader window and the load share one ProgressHandle, which
 * the load writes. A failure travels up as an exception to LoadUnderLoader, is logged there and
 * becomes the retry dialogue, whose handlers enter the same path again. The coroutines take their
 * arguments by value, because they may go on after the caller's variables are gone.
 */
#include "game/scenes/SceneService.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/tasks/TaskCombinators.h"
#include "framework/logging/Log.h"
#include "game/ui/root/LoaderWindow.h"
#include "game/ui/root/RootWindowManager.h"
#include "game/ui/root/SimpleDialogueWindow.h"

namespace Quorvane::Services
{

namespace
{

constexpr const char* HomeSceneName = "home";

// Drops a task's result so that it can stand beside a Task<void> in WhenAll. An exception still
// passes through the co_await to whoever awaits the outer task.
template <class T>
Engine::Task<void> Discard(Engine::Task<T> task)
{
    co_await std::move(task);
}

}  // namespace

void SceneService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<SceneService>().AsSelf();
}

SceneService::SceneService(std::shared_ptr<GlobalContextService> globalContextService,
                           std::shared_ptr<UI::RootWindowManager> rootWindowManager,
                           std::shared_ptr<ILevelMapService> levelMapService,
                           std::shared_ptr<ScenePreloadService> scenePreloadService,
                           std::shared_ptr<Engine::Assets::AssetSystem> assets)
    : _globalContextService(std::move(globalContextService))
    , _rootWindowManager(std::move(rootWindowManager))
    , _levelMapService(std::move(levelMapService))
    , _scenePreloadService(std::move(scenePreloadService))
    , _assets(std::move(assets))
{
}

Engine::Task<void> SceneService::Load(GameLocation location)
{
    // The load's own steps end with the application, not with this service's token.
    return Run([this, location = std::move(location)](Engine::CancellationToken)
               { return LoadUnderLoader(location); });
}

Engine::Task<void> SceneService::LoadUnderLoader(GameLocation location)
{
    // Carries the outcome out of the handlers, so that the dialogue is started after the exception
    // has been dealt with.
    bool failed = false;
    try
    {
        // Comes before anything changes: the current location is set only by the next call, so a
        // wait that throws leaves it as it was and still reaches the handlers below.
        co_await _scenePreloadService->WaitIfPreloading(location);
        auto [handle, loading] = InternalLoadLocationScene(location);
        UI::LoaderWindow::Arguments arguments{std::move(handle)};
        Engine::Task<void> opening =
            Discard(_rootWindowManager->Show<UI::LoaderWindow>(std::move(arguments)));
        co_await Engine::WhenAll(std::move(opening), std::move(loading));
    }
    catch (const Engine::OperationCanceledException&)
    {
        // A later load replaced this one, or the application is ending: nothing failed, and a
        // retry offered now would undo the load that took over.
        Logging::Log::InfoTag(LogTag, "The load of " + location.KindName() + " was cancelled");
        co_return;
    }
    catch (const std::exception& error)
    {
        Logging::Log::ErrorTag(LogTag, error);
        failed = true;
    }
    catch (...)
    {
        // What was thrown is no std::exception and has no message to read, so a fixed text is
        // logged.
        Logging::Log::ErrorTag(LogTag, "The scene load failed");
        failed = true;
    }
    if (failed)
    {
        // Left to run by itself, so the failed load ends without waiting for the dialogue. The
        // location can be moved because nothing after this reads it.
        Run([this, location = std::move(location)](Engine::CancellationToken)
            { return ShowRetryDialogue(location); })
            .Forget();
    }
}

Engine::Task<void> SceneService::ShowRetryDialogue(GameLocation location)
{
    // The handlers outlive this coroutine: they hold the service weakly.
    const std::weak_ptr<SceneService> service = SharedSelf<SceneService>();
    UI::SimpleDialogueWindow::Arguments arguments;
    arguments.HeaderKey = "ui.header.error";
    // The same text is shown whatever went wrong; the actual error goes to the log in
    // LoadUnderLoader.
    arguments.ContentKey = "ui.content.nointerneterror";
    arguments.OkButtonKey = "ui.button.tryagain";
    arguments.OkHandler = [service, location]
    {
        if (const auto owner = service.lock())
        {
            owner->Load(location).Forget();
        }
    };
    // Serves both cancel and close. The map goes through Load as well, so if its scene fails too,
    // the player gets a new dialogue.
    const auto giveUp = [service]
    {
        if (const auto owner = service.lock())
        {
            owner->LoadMap().Forget();
        }
    };
    arguments.CancelHandler = giveUp;
    arguments.CloseHandler = giveUp;
    // Only the opening is awaited here; the player's answer arrives through the handlers.
    co_await _rootWindowManager->Show<UI::SimpleDialogueWindow>(std::move(arguments));
}

std::pair<std::shared_ptr<SceneService::ProgressHandle>, Engine::Task<void>>
SceneService::InternalLoadLocationScene(const GameLocation& location)
{
    auto handle = std::make_shared<ProgressHandle>();
    // The callback holds its own share of the handle, so it can report progress even after the
    // window has let go of it.
    auto onProgress = [handle](float progress) { handle->Progress = progress; };
    Engine::Assets::SceneLoadOperation operation;
    if (location.Is<LocationKinds::Home>())
    {
        _globalContextService->SetHome();
        operation = _assets->LoadSceneByNameAsync(HomeSceneName, std::move(onProgress));
    }
    else
    {
        _globalContextService->SetLocation(location);
        operation = _assets->LoadSceneAsync(location.TryGetScenePath(), std::move(onProgress));
    }
    // The handle is copied here and moved into the pair afterwards; the other way round,
    // AwaitScene would receive a null pointer.
    Engine::Task<void> loading = AwaitScene(std::move(operation), handle);
    return {std::move(handle), std::move(loading)};
}

Engine::Task<void> SceneService::AwaitScene(Engine::Assets::SceneLoadOperation operation,
                                            std::shared_ptr<ProgressHandle> handle)
{
    std::exception_ptr failure;
    try
    {
        co_await operation;
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // Done also after a failure, so that the loader window of a failed load closes too.
    handle->IsDone = true;
    // Passed on with its type intact, so LoadUnderLoader can still tell a cancellation from a
    // failure.
    if (failure != nullptr)
    {
        std::rethrow_exception(failure);
    }
}

Engine::Task<void> SceneService::LoadLevel(Common::LevelReference level)
{
    // The level-start analytics events belong here, sent before the load starts (also when it then
    // fails); a retry from the dialogue goes through Load and sends none.
    return Load(GameLocation::Core(std::move(level)));
}

Engine::Task<void> SceneService::LoadMetaLevel(Common::MetaLevelReference level)
{
    return Load(GameLocation::Meta(level));
}

Engine::Task<void> SceneService::LoadMap(std::optional<std::string> location)
{
    return Run([this, location = std::move(location)](Engine::CancellationToken)
               { return LoadMapOf(location); });
}

Engine::Task<void> SceneService::LoadMapOf(std::optional<std::string> location)
{
    // The sources are tried in order, and the query runs only when both others give nothing.
    // LoadMap("north") skips both steps; LoadMap() with the core location "north" asks the context
    // alone.
    if (!location.has_value())
    {
        location = _globalContextService->GetCoreLocation();
    }
    if (!location.has_value())
    {
        const Common::MapReference next = co_await _levelMapService->GetNextLocation({});
        location = next.Location;
    }
    co_await Load(GameLocation::OfMap(Common::MapReference::From(std::move(*location))));
}

Engine::Task<void> SceneService::LoadHome()
{
    return Load(GameLocation::OfHome());
}

Engine::Task<void> SceneService::LoadEventScene(std::shared_ptr<GameEventInfo> event,
                                                std::shared_ptr<Common::EventSceneReference> scene)
{
    // The factory takes the scene first and the event second, the reverse of this method's
    // parameters.
    return Load(GameLocation::Event(std::move(scene), std::move(event)));
}

}  // namespace Quorvane::Services
