#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/app-services/PauseService.h"
#include "framework/core/SceneAutoInjector.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/MutableHandler.h"
#include "game/entities/State.h"
#include "game/level/GameStateManager.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WayPointPathSystemInstaller.h"
#include "game/ui/level/UIOutlineService.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{

// A plain state that writes what happens to it into its bed's journal: "enter s1", "exit s1",
// "tick s1", "initialize s1", each entry with " muted" when every sound, effect and action
// handler of its controller's object was muted at that moment.
class RecordingState : public Entities::StateController::States::State
{
public:
    std::vector<std::string>* Journal = nullptr;

    void Initialize() override { Write("initialize"); }
    void Enter() override
    {
        State::Enter();
        Write("enter");
    }
    void Exit() override
    {
        State::Exit();
        Write("exit");
    }
    void Tick() override { Write("tick"); }

private:
    void Write(const std::string& what);
};

// The game's root scope over the shipped content, and a level scene under a scope of its own with
// what interactive objects take: the level's way-point graph, the pause flag, the outlines, and a
// state manager without state objects (in Loading until a test sets another state). The scene
// injector injects and initialises the objects in scene order when the scope is built (Start).
struct StateControllerBed : GameBed
{
    using EPathStatus = Entities::StateController::States::EStatePathStatus;

    StateControllerBed();
    ~StateControllerBed();

    // A way point of the level's graph at (x, y).
    Services::WayPoint& AddPoint(const std::string& name, float x, float y);
    // An object named `name` at (x, y) under the level with a controller of kind T and one
    // RecordingState per path state given, children "s0", "s1", ... in that order.
    template <class T = Entities::StateController::ForwardStateController>
    T& AddObject(const std::string& name, const std::vector<EPathStatus>& paths, float x = 0.0f,
                 float y = 0.0f)
    {
        Engine::SceneObject& object = Level.CreateChild(name);
        object.GetTransform().SetPosition({x, y, 0.0f});
        T& controller = object.AddComponent<T>();
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            RecordingState& state =
                object.CreateChild("s" + std::to_string(i)).AddComponent<RecordingState>();
            state.PathState = paths[i];
            state.Journal = &Journal;
        }
        return controller;
    }
    // The same with `count` Free states.
    template <class T = Entities::StateController::ForwardStateController>
    T& AddObject(const std::string& name, std::size_t count)
    {
        return AddObject<T>(name, std::vector<EPathStatus>(count, EPathStatus::Free));
    }

    // Builds the level's scope, which injects and initialises the scene's objects; `more` registers
    // further level services before the scene's injector.
    void Start(const std::function<void(Engine::DI::ContainerBuilder&)>& more = {});
    // The level as it is being played.
    void Play() { States->SetState(Services::GameStateManager::EGameState::Gameplay); }

    // The state "s<index>" of `controller`: its state at `index` once the scope injected it.
    static RecordingState& StateOf(Entities::StateController::ForwardStateController& controller, int index);
    // "0 1 2": the names of the states whose objects are active, in list order.
    static std::string ActiveStates(Entities::StateController::ForwardStateController& controller);

    std::shared_ptr<Engine::MessageBroker<Services::GameStateManager::GameStateChangedEvent>> StateBus =
        std::make_shared<Engine::MessageBroker<Services::GameStateManager::GameStateChangedEvent>>();
    std::shared_ptr<Services::GameStateManager> States =
        std::make_shared<Services::GameStateManager>(StateBus, Services::GameStateManager::StateMap{});
    Engine::DI::ObjectResolverPtr Root;
    Engine::SceneObject& Level;
    Services::WayPointPathGraph& Graph;
    Engine::DI::ObjectResolverPtr Scope;
    std::shared_ptr<Core::Services::PauseService> Pause;
    std::shared_ptr<UI::CoreGame::UIOutlineService> Outlines;
    std::vector<std::string> Journal;
};

inline void RecordingState::Write(const std::string& what)
{
    if (Journal == nullptr)
    {
        return;
    }
    std::string line = what + " " + GetSceneObject().GetName();
    auto* controller = dynamic_cast<Entities::StateController::ForwardStateController*>(GetStateController());
    if (controller != nullptr)
    {
        bool muted = true;
        int handlers = 0;
        for (auto* handler :
             controller->GetSceneObject()
                 .GetComponentsInChildren<Entities::StateController::Handlers::MutableHandler>(true))
        {
            muted = muted && handler->IsMuted();
            ++handlers;
        }
        if (handlers > 0 && muted)
        {
            line += " muted";
        }
    }
    Journal->push_back(line);
}

inline StateControllerBed::StateControllerBed()
    : Root(BuildRoot().Resolver())
    , Level(Runtime.GetSceneManager().CreateObject("Level"))
    , Graph(Level.CreateChild("WayPoints").AddComponent<Services::WayPointPathGraph>())
{
}

inline StateControllerBed::~StateControllerBed()
{
    if (Scope != nullptr)
    {
        Scope->Dispose();
    }
}

inline Services::WayPoint& StateControllerBed::AddPoint(const std::string& name, float x, float y)
{
    Engine::SceneObject& point = Graph.GetSceneObject().CreateChild(name);
    point.GetTransform().SetPosition({x, y, 0.0f});
    return point.AddComponent<Services::WayPoint>();
}

inline void StateControllerBed::Start(const std::function<void(Engine::DI::ContainerBuilder&)>& more)
{
    Scope = Root->CreateChild(
        [this, &more](Engine::DI::ContainerBuilder& builder)
        {
            builder.RegisterInstance(States);
            Core::Services::PauseService::Install(builder);
            UI::CoreGame::UIOutlineService::Install(builder);
            Services::WayPointPathSystemInstaller::Install(builder);
            if (more)
            {
                more(builder);
            }
            Core::SceneAutoInjector::Install(builder, Level);
        });
    Pause = Scope->Resolve<Core::Services::PauseService>();
    Outlines = Scope->Resolve<UI::CoreGame::UIOutlineService>();
}

inline RecordingState& StateControllerBed::StateOf(
    Entities::StateController::ForwardStateController& controller, int index)
{
    return *controller.GetSceneObject()
                .FindChild("s" + std::to_string(index))
                ->GetComponent<RecordingState>();
}

inline std::string StateControllerBed::ActiveStates(
    Entities::StateController::ForwardStateController& controller)
{
    std::string active;
    const auto states = controller.GetStates();
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        if (states[i]->GetSceneObject().IsActiveSelf())
        {
            active += (active.empty() ? "" : " ") + std::to_string(i);
        }
    }
    return active;
}

}  // namespace Quorvane::Testing
