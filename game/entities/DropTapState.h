#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Disposable.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/entities/State.h"
#include "game/level/Resources.h"
#include "game/ui/level/UITapObjectService.h"

namespace Quorvane::Services
{
class CoreGameAudioService;
class ResourceService;
}  // namespace Quorvane::Services

namespace Quorvane::UI::CoreGame
{
class UIFloatingResourceService;
}

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::Entities::StateController::States
{

// A reward that waits to be picked up (a berry bush): while entered, the state shows a bubble over
// its object, and a tap on the bubble flies it to the level's start object, then credits the
// state's rewards (GiveResources) to the level's stock, with pop-ups over the start object's task
// target and the collected sound, and completes the state. It makes no task: its injection makes
// it not interactable. A state without rewards shows no bubble and waits for something else to
// move its controller on.
//
// Left during the flight, the state still credits the reward once when the flight ends, since the
// player collected it, and completes nothing. In a level without a start object the tap logs an
// error and credits at once, with the pop-ups where the bubble stands. Injected by the level scope;
// main thread only.
class DropTapState final : public State
{
public:
    using TapObjectController = UI::CoreGame::UITapObjectService::TapObjectController;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void DropTapStateConstruct(
        std::shared_ptr<UI::CoreGame::UITapObjectService> uiTapObjectService,
        std::shared_ptr<LevelContextService> levelContextService,
        std::shared_ptr<Services::ResourceService> resourceService,
        std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
        std::shared_ptr<Services::CoreGameAudioService> coreGameAudioService);

    // Shows the visit's bubble, when the state has rewards, and listens to its clicks.
    void Enter() override;
    // Stops listening to the bubble and removes it; a collect under way goes on.
    void Exit() override;

    // The collect of the visit's bubble; only its first call does anything.
    void TryToCollect();

    // The bubble of the current or last visit; null before the first one with rewards.
    const std::shared_ptr<TapObjectController>& GetBubble() const { return _controller; }

private:
    Engine::Task<void> Collect(std::shared_ptr<TapObjectController> bubble, std::uint64_t visit,
                               Engine::CancellationToken token);
    // Adds `reward` to the stock and plays the collected sound; the pop-ups are the caller's.
    void Credit(const Services::Resources& reward);
    // Completes the state while the visit `visit` goes on.
    void CompleteVisit(std::uint64_t visit);

    std::shared_ptr<TapObjectController> _controller;
    Engine::DisposablePtr _controllerClickSubscription;
    bool _isCollected = false;
    // Counts the entries: a collect that outlives its visit must not complete a later one.
    std::uint64_t _visit = 0;
    std::shared_ptr<UI::CoreGame::UITapObjectService> _uiTapObjectService;
    std::shared_ptr<LevelContextService> _levelContextService;
    std::shared_ptr<Services::ResourceService> _resourceService;
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> _floatingResourceService;
    std::shared_ptr<Services::CoreGameAudioService> _coreGameAudioService;
};

}  // namespace Quorvane::Entities::StateController::States
