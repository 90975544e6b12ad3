#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/entities/StateRequirements.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/level/WayPoint.h"
#include "game/level/WorkerService.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIIconOverObjectService.h"
#include "tests/game/entities/StateControllerBed.h"
#include "tests/game/fakes/ScriptedWorker.h"

namespace Quorvane::Testing
{

// A state whose requirements the test writes; without them, the plain state's.
class ScriptedState final : public RecordingState
{
public:
    using Requirements = std::vector<std::shared_ptr<Entities::StateController::States::IStateRequirement>>;

    std::optional<Requirements> ScriptedRequirements;

    Requirements GetRequirements() const override
    {
        return ScriptedRequirements ? *ScriptedRequirements : RecordingState::GetRequirements();
    }
};

// A level of way points the test lays out, with the home object (tagged "Respawn") on its own
// point, interactive objects and plain rocks attached to points as authored content attaches
// them, and scripted workers. Start builds the level scope with the stock, the worker registry,
// the object services, the path availability and the task queue.
struct QueueBed : StateControllerBed
{
    using EPathState = Services::PathAviabilityService::EPathAviabilityState;

    // Way points one unit apart along x from x = 0, each linked to the one before; the first holds
    // home.
    void AddRoad(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
        {
            const bool first = Points.empty();
            Services::WayPoint& point = AddPoint(name, static_cast<float>(Points.size()), 0.0f);
            if (!first)
            {
                point.AddConnection(*Points.back());
            }
            Points.push_back(&point);
        }
        if (Home == nullptr)
        {
            Home = &Level.CreateChild("home");
            Home->SetTag("Respawn");
            Place(*Home, *Points.front());
        }
    }

    // A way point linked to `from`, a unit away from it at a right angle to the road, turning
    // further with every branch of `from`.
    Services::WayPoint& AddBranch(const std::string& name, const std::string& from)
    {
        const Engine::Vector3 origin = Point(from).GetTransform().GetPosition();
        const float side = static_cast<float>(++_branches);
        Services::WayPoint& point = AddPoint(name, origin.X + side * 0.5f, origin.Y + 1.0f + side);
        point.AddConnection(Point(from));
        Points.push_back(&point);
        return point;
    }

    Services::WayPoint& Point(const std::string& name) const
    {
        for (Services::WayPoint* point : Points)
        {
            if (point->GetSceneObject().GetName() == name)
            {
                return *point;
            }
        }
        throw std::logic_error("No way point " + name);
    }

    // An interactive object attached to `point` (none: standing free at the origin) with one state
    // per path state given, "s0", "s1", ...
    Entities::StateController::ForwardStateController& AddTarget(const std::string& name,
                                                                 const std::string& point,
                                                                 const std::vector<EPathStatus>& paths)
    {
        Engine::SceneObject& object = Level.CreateChild(name);
        auto& controller = object.AddComponent<Entities::StateController::ForwardStateController>();
        object.AddComponent<Entities::InteractiveObject>();
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            auto& state = object.CreateChild("s" + std::to_string(i)).AddComponent<ScriptedState>();
            state.PathState = paths[i];
            state.Journal = &Journal;
        }
        if (!point.empty())
        {
            Place(object, Point(point));
        }
        return controller;
    }

    // A rubble: blocking until a task clears it.
    Entities::StateController::ForwardStateController& AddRubble(const std::string& name,
                                                                 const std::string& point)
    {
        return AddTarget(name, point, {EPathStatus::Blocked, EPathStatus::Free});
    }

    // A plain object in the way, no task target.
    Engine::SceneObject& AddRock(const std::string& name, const std::string& point)
    {
        Engine::SceneObject& rock = Level.CreateChild(name);
        Place(rock, Point(point));
        return rock;
    }

    static ScriptedState& State(Entities::StateController::ForwardStateController& controller, int index)
    {
        return *controller.GetSceneObject()
                    .FindChild("s" + std::to_string(index))
                    ->GetComponent<ScriptedState>();
    }
    static Services::ITaskTarget& Target(Entities::StateController::ForwardStateController& controller)
    {
        return *controller.GetComponent<Entities::InteractiveObject>();
    }

    // `more` registers further level services after these.
    void Start(const std::function<void(Engine::DI::ContainerBuilder&)>& more = {})
    {
        StateControllerBed::Start(
            [this, &more](Engine::DI::ContainerBuilder& builder)
            {
                Entities::LevelContextService::Install(builder);
                Entities::ObjectService::Install(builder);
                Services::WorkerService::Install(builder);
                Services::ResourceService::Install(builder, StockSettings);
                builder.Register<Services::PathAviabilityService>().AsSelf();
                Services::TaskService::Install(builder, {});
                UI::CoreGame::UIIconOverObjectService::Install(builder);
                UI::CoreGame::UIErrorTaskDrawer::Install(builder);
                if (more)
                {
                    more(builder);
                }
            });
        Workers = Scope->Resolve<Services::WorkerService>();
        Stock = Scope->Resolve<Services::ResourceService>();
        Paths = Scope->Resolve<Services::PathAviabilityService>();
        Tasks = Scope->Resolve<Services::TaskService>();
        Icons = Scope->Resolve<UI::CoreGame::UIIconOverObjectService>();
        Errors = Scope->Resolve<UI::CoreGame::UIErrorTaskDrawer>();
    }

    // A registered worker of `type` standing, and started, at (x, y).
    ScriptedWorker& AddWorker(float x, float y, Services::EWorkerType type = Services::EWorkerType::Standard)
    {
        Engine::SceneObject& object = Level.CreateChild("worker-" + std::to_string(++_workerCount));
        object.GetTransform().SetPosition({x, y, 0.0f});
        auto& worker = object.AddComponent<ScriptedWorker>();
        worker.Type = type;
        worker.StartPosition = {x, y, 0.0f};
        Workers->RegisterWorker(worker);
        return worker;
    }

    EPathState PathOf(Entities::StateController::ForwardStateController& controller) const
    {
        return Paths->GetAvailableState(controller.GetSceneObject());
    }

    Services::ResourceService::Settings StockSettings;
    std::vector<Services::WayPoint*> Points;
    Engine::SceneObject* Home = nullptr;
    std::shared_ptr<Services::WorkerService> Workers;
    std::shared_ptr<Services::ResourceService> Stock;
    std::shared_ptr<Services::PathAviabilityService> Paths;
    std::shared_ptr<Services::TaskService> Tasks;
    std::shared_ptr<UI::CoreGame::UIIconOverObjectService> Icons;
    std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> Errors;

private:
    static void Place(Engine::SceneObject& object, Services::WayPoint& point)
    {
        object.GetTransform().SetPosition(point.GetTransform().GetPosition());
        point.AddConnection(object);
    }

    int _workerCount = 0;
    int _branches = 0;
};

}  // namespace Quorvane::Testing
