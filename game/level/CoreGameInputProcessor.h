#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Subject.h"
#include "game/level/IInputProcessor.h"
#include "game/level/TaskAddResult.h"

namespace Quorvane::Core::VFX
{
class VFXService;
}

namespace Quorvane::Entities
{
class LevelContextService;
class ObjectService;
}  // namespace Quorvane::Entities

namespace Quorvane::Entities::StateController::States
{
class IState;
}

namespace Quorvane::UI::CoreGame
{
class UIArrowService;
class UIBlockedPathDrawer;
class UIErrorTaskDrawer;
class UIFloatingResourceService;
class UIHintService;
}  // namespace Quorvane::UI::CoreGame

namespace Quorvane::Services
{

class CoreGameAudioService;
class GameStateManager;
class ITaskTarget;
class PathAviabilityService;
class ResourceService;
class TaskService;
class WayPointPathGraph;
class WayPointsPathSearchResult;

// What a tap means in a core level. A tap on an object's state cancels the object's queued task or
// asks the task queue for a new one; when the queue refuses, the player is shown why: the first
// object blocking the way, the resources missing and who could give them, or the special worker
// who cannot get there, and always an error icon and a sound. A tap on free ground plays an effect
// and may send a free worker to a way point right there. Taps are dropped while a filter refuses
// their object or the level is neither waiting for its first touch nor in play. Hovering selects
// nothing. One instance per level scope; main thread only.
class CoreGameInputProcessor final : public IInputProcessor
{
public:
    using IState = Entities::StateController::States::IState;
    using Filter = std::function<bool(Engine::SceneObject*)>;

    // Authored per level.
    struct Settings
    {
        // Played once where free ground is tapped.
        Engine::Content::AssetRef<Engine::Content::Template> EmptyClickVFX;
    };

    // A tap this close to a free way point, in the x-y plane, sends a worker there.
    static constexpr float FreeMovementDistance = 0.5f;

    using Dependencies =
        Engine::DI::Deps<Settings, TaskService, CoreGameAudioService, WayPointPathGraph,
                         Entities::ObjectService, GameStateManager, UI::CoreGame::UIBlockedPathDrawer,
                         UI::CoreGame::UIHintService, UI::CoreGame::UIArrowService, ResourceService,
                         UI::CoreGame::UIErrorTaskDrawer, UI::CoreGame::UIFloatingResourceService,
                         Core::VFX::VFXService, PathAviabilityService, Entities::LevelContextService>;
    CoreGameInputProcessor(const Settings& settings, std::shared_ptr<TaskService> taskService,
                           std::shared_ptr<CoreGameAudioService> audioService,
                           std::shared_ptr<WayPointPathGraph> pathGraph,
                           std::shared_ptr<Entities::ObjectService> objectService,
                           std::shared_ptr<GameStateManager> gameStateManager,
                           std::shared_ptr<UI::CoreGame::UIBlockedPathDrawer> blockedPathDrawer,
                           std::shared_ptr<UI::CoreGame::UIHintService> hintService,
                           std::shared_ptr<UI::CoreGame::UIArrowService> arrowService,
                           std::shared_ptr<ResourceService> resourceService,
                           std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> errorTaskDrawer,
                           std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
                           std::shared_ptr<Core::VFX::VFXService> vfxService,
                           std::shared_ptr<PathAviabilityService> pathAviabilityService,
                           std::shared_ptr<Entities::LevelContextService> levelContextService);

    // A singleton of `builder`'s scope, as itself and as the level's input processor, with
    // `settings` bound. Throws InvalidOperationException when `settings` has no empty-tap effect.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    // A tap is processed only while every filter accepts its object (or none); filters run in
    // registration order and stop at the first refusal.
    void RegisterFilter(Filter filter);

    void ProcessSelection(Engine::SceneObject& target) override;
    void ProcessDeselection() override;
    // The tap: on `target`'s state when it carries one, else, unless `target` carries a click
    // listener, on the ground at `worldPoint`; then that click listener hears the click.
    void ProcessAction(const Engine::Vector3& worldPoint, Engine::SceneObject* target) override;

    // Every tapped state, before anything else is done with the tap.
    const Engine::IObservable<Engine::Ref<IState>>& StateClicked() const { return _stateClicked; }

private:
    bool Accepts(Engine::SceneObject* target) const;
    void ProcessGroundTap(const Engine::Vector3& worldPoint);
    void ProcessStateTap(IState& state);
    void ShowPathFeedback(IState& state, ITaskTarget& target);
    void ShowResourceFeedback(IState& state, const TaskAddResult::Requirements& failed);
    void ShowWorkerFeedback(IState& state, ITaskTarget& target);
    // Shows the first blocker of `path`; false when it has none.
    bool ShowBlocker(const WayPointsPathSearchResult& path);

    Settings _settings;
    std::shared_ptr<TaskService> _taskService;
    std::shared_ptr<CoreGameAudioService> _audioService;
    std::shared_ptr<WayPointPathGraph> _pathGraph;
    std::shared_ptr<Entities::ObjectService> _objectService;
    std::shared_ptr<GameStateManager> _gameStateManager;
    std::shared_ptr<UI::CoreGame::UIBlockedPathDrawer> _blockedPathDrawer;
    std::shared_ptr<UI::CoreGame::UIHintService> _hintService;
    std::shared_ptr<UI::CoreGame::UIArrowService> _arrowService;
    std::shared_ptr<ResourceService> _resourceService;
    std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> _errorTaskDrawer;
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> _floatingResourceService;
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
    std::shared_ptr<PathAviabilityService> _pathAviabilityService;
    // Finds a special worker wherever it stands, also one that has not joined the registry.
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    Engine::Subject<Engine::Ref<IState>> _stateClicked;
    std::vector<Filter> _filters;
};

}  // namespace Quorvane::Services
