#pragma once

#include <memory>

#include "engine/bus/MessageBroker.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "game/level/GameStateBase.h"
#include "game/level/InputEvents.h"

namespace Quorvane::UI::CoreGame
{
class GameLayout;
}

namespace Quorvane::Services
{

class GoalService;

// The level before the player's first touch, under the layout's start overlay: any pointer-down,
// on an object, an interface element or empty space, starts play; a level whose goals all
// complete meanwhile is won without being played. A level whose goals are all complete already
// when it gets here is won at once.
class WaitingGameState final : public GameStateBase
{
public:
    static constexpr const char* StartOverlayName = "start-overlay";

    using Dependencies =
        Engine::DI::Deps<GoalService, Engine::ISubscriber<EventInputDown>, Engine::DI::IObjectResolver>;
    // The layout is read at the start: the level's interface is installed after the states.
    WaitingGameState(std::shared_ptr<GoalService> goalService,
                     std::shared_ptr<Engine::ISubscriber<EventInputDown>> inputDown,
                     Engine::DI::IObjectResolver& resolver);

    // A singleton of the level scope, as itself and its interfaces (GameStateManager::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);

    void OnStart(GameStateManager& manager) override;
    // Ends both subscriptions and hides the start overlay.
    void OnFinish(GameStateManager& manager) override;

private:
    void SetOverlayActive(bool isActive);

    std::shared_ptr<GoalService> _goalService;
    std::shared_ptr<Engine::ISubscriber<EventInputDown>> _inputDown;
    Engine::DI::LazyResolve<UI::CoreGame::GameLayout> _layout;
};

}  // namespace Quorvane::Services
