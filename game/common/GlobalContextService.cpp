/*
 * Keeps the current location and the list of pending loading steps. The location setters defined
 * here funnel into SetLocation, which also maintains the gameplay mark, and the getters check the
 * kind before reading its data. Steps are pushed by whoever prepares a scene, finished through the
 * shared pointer, and dropped by Tick; IsLoading depends on that last stage.
 */
#include "game/common/GlobalContextService.h"

#include <algorithm>

#include "framework/logging/Log.h"

namespace Quorvane::Services
{

void GlobalContextService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<GlobalContextService>().AsSelf();
}

void GlobalContextService::SetLocation(GameLocation location)
{
    // The kind is tested before the move below empties `location`. The mark is only ever set here,
    // so going on to a map or comics keeps it.
    if (location.Is<CoreLevel>() || location.Is<MetaLevel>() || location.Is<EventScene>())
    {
        _wasInGameplay = true;
    }
    _gameLocation = std::move(location);
}

void GlobalContextService::SetEventScene(std::shared_ptr<GameEventInfo> event,
                                         std::shared_ptr<Common::EventSceneReference> scene)
{
    // The factory takes the reference first and the event second, the reverse of this method's
    // parameters.
    SetLocation(GameLocation::Event(std::move(scene), std::move(event)));
}

void GlobalContextService::SetComics(Common::ComicsReference comics)
{
    // Built directly because GameLocation::Comics always allocates a next location, and none is
    // wanted here.
    SetLocation(ComicsScene{comics, nullptr});
}

std::optional<std::string> GlobalContextService::GetCoreLocation() const
{
    if (_gameLocation.Is<CoreLevel>())
    {
        return _gameLocation.As<CoreLevel>().LevelReference.Location;
    }
    if (_gameLocation.Is<Map>())
    {
        return _gameLocation.As<Map>().MapReference.Location;
    }
    Logging::Log::Warning("GetCoreLocation not implemented");
    return std::nullopt;
}

const Common::LevelReference& GlobalContextService::GetCurrentLevelReference() const
{
    if (!_gameLocation.Is<CoreLevel>())
    {
        // Match needs a handler for every kind, so the generic one takes comics and also covers
        // CoreLevel, which the check above has ruled out.
        const char* kind = _gameLocation.Match(Overloaded{
            [](const MetaLevel&) { return "Meta"; },
            [](const Map&) { return "Map"; },
            [](const Home&) { return "Home"; },
            [](const EventScene&) { return "EventScene"; },
            [](const auto&) { return "Comics"; },
        });
        throw Engine::InvalidOperationException(std::string(kind) + " has no level reference");
    }
    // Refers into the stored location: copy the result before setting another location if it is
    // needed afterwards.
    return _gameLocation.As<CoreLevel>().LevelReference;
}

const Common::MetaLevelReference& GlobalContextService::GetCurrentMetaLevelReference() const
{
    if (!_gameLocation.Is<MetaLevel>())
    {
        const char* kind = _gameLocation.Match(Overloaded{
            [](const CoreLevel&) { return "CoreLevel"; },
            [](const Map&) { return "Map"; },
            [](const Home&) { return "Home"; },
            [](const EventScene&) { return "Event scene"; },
            [](const auto&) { return "Comics scene"; },
        });
        throw Engine::InvalidOperationException(std::string(kind) + " has no meta level reference");
    }
    return _gameLocation.As<MetaLevel>().LevelReference;
}

void GlobalContextService::PushLoadingTask(std::shared_ptr<LoadingTask> task)
{
    _currentLoadingTasks.push_back(std::move(task));
}

// The caller must complete the returned step, or IsLoading stays true.
std::shared_ptr<LoadingTask> GlobalContextService::CreateAndPushLoadingTask()
{
    auto task = std::make_shared<LoadingTask>();
    PushLoadingTask(task);
    return task;
}

void GlobalContextService::Tick()
{
    // Each step is dereferenced here, so a null pointer must not be pushed.
    const auto isDone = [](const std::shared_ptr<LoadingTask>& task) { return task->IsDone; };
    if (std::none_of(_currentLoadingTasks.begin(), _currentLoadingTasks.end(), isDone))
    {
        return;
    }
    // A completed step counts as loading until this runs, so IsLoading can remain true between
    // Complete and the next tick.
    std::erase_if(_currentLoadingTasks, isDone);
}

}  // namespace Quorvane::Services
