#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/State.h"
#include "game/level/LevelGameplaySettings.h"
#include "game/level/MovementController.h"
#include "game/level/ResourceService.h"
#include "game/level/Task.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/Worker.h"
#include "game/level/WorkerService.h"
#include "game/scopes/GameplayScope.h"
#include "game/scopes/WorkerScope.h"
#include "tests/game/level/LevelCameras.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/game/ui/level/LevelInterfaceBed.h"

namespace Quorvane::Testing
{

// A level scope under the bed's root scope, with empty level sounds.
class WorkerBedLevelScope final : public Scopes::GameplayScope
{
public:
    static inline std::shared_ptr<Engine::DI::IObjectResolver> Parent;

    WorkerBedLevelScope()
    {
        AudioSettingsAsset = Engine::Content::AssetRef<Core::DataAssets::CoreGameAudioSettingsAsset>(
            "sounds", std::make_shared<Core::DataAssets::CoreGameAudioSettingsAsset>());
    }

protected:
    std::shared_ptr<Engine::DI::IObjectResolver> FindParent() const override { return Parent; }
};

// A level played by real workers: the game's root scope over the shipped content, and in the
// active scene the object "Level" with the real level scope, a way-point graph built point by
// point, the home (tagged "Respawn") and interactive objects, each a forward controller over
// plain states. Start builds the level scope, which injects the objects; AddWorker then places a
// worker from the shipped figure with its own worker scope, as the worker template does. Frames
// last 1/60 s.
class WorkerBed : public GameBed
{
public:
    using ReturnMode = Services::LevelGameplaySettings::EReturnResourcesMode;

    // What a state of an object asks and gives. A Blocked state keeps its object on its way point,
    // where workers walk to; a Free one takes it off.
    struct StateSpec
    {
        StateSpec(float workTime = 1.0f, Services::Resources give = {},
                  Services::Worker::EWorkType workType = Services::Worker::EWorkType::Chopping,
                  std::int32_t workerCount = 1,
                  Entities::StateController::States::EStatePathStatus pathState =
                      Entities::StateController::States::EStatePathStatus::Blocked)
            : WorkTime(workTime)
            , WorkType(workType)
            , WorkerCount(workerCount)
            , PathState(pathState)
        {
            for (const auto& [type, count] : give.Enumerate())
            {
                Give.push_back({count, type});
            }
        }

        float WorkTime;
        std::vector<Services::Resource> Give;
        Services::Worker::EWorkType WorkType;
        std::int32_t WorkerCount;
        Entities::StateController::States::EStatePathStatus PathState;
    };

    // The state an object ends in once its work is done: off the road.
    static StateSpec Done()
    {
        return StateSpec(1.0f, {}, Services::Worker::EWorkType::Chopping, 1,
                         Entities::StateController::States::EStatePathStatus::Free);
    }

    WorkerBed() : Root(BuildRoot().Resolver())
    {
        WorkerBedLevelScope::Parent = Root;
        Root->Resolve<Services::GlobalContextService>()->SetLocation(
            Services::GameLocation::Core(Common::LevelReference::From("forest", 1, 0)));
        AddBareLevelLayout(Runtime.GetSceneManager());
    }
    ~WorkerBed()
    {
        Engine::Destroy(Level);
        Step();
        WorkerBedLevelScope::Parent = nullptr;
    }

    Services::WayPoint& AddPoint(const std::string& name, float x, float y)
    {
        Engine::SceneObject& object = Graph.GetSceneObject().CreateChild(name);
        object.GetTransform().SetPosition({x, y, 0.0f});
        Services::WayPoint& point = object.AddComponent<Services::WayPoint>();
        _points[name] = &point;
        return point;
    }
    Services::WayPoint& Point(const std::string& name) { return *_points.at(name); }
    Engine::Vector3 At(const std::string& name) { return Point(name).GetTransform().GetPosition(); }
    // Links one way, as authoring does; the graph's start makes the links mutual.
    void Link(const std::string& from, const std::string& to) { Point(from).AddConnection(Point(to)); }

    // The workers' home, standing at and attached to `point`.
    Engine::SceneObject& AddHome(const std::string& point)
    {
        Home = &Place("home", point);
        Home->SetTag("Respawn");
        return *Home;
    }

    // An interactive object at `point` with one plain state per spec, "s0", "s1", ...
    Entities::InteractiveObject& AddObject(const std::string& name, const std::string& point,
                                           const std::vector<StateSpec>& states)
    {
        Engine::SceneObject& object = Place(name, point);
        object.AddComponent<Entities::StateController::ForwardStateController>();
        for (std::size_t i = 0; i < states.size(); ++i)
        {
            auto& state = object.CreateChild("s" + std::to_string(i))
                              .AddComponent<Entities::StateController::States::State>();
            state.WorkTime = states[i].WorkTime;
            state.GiveResources = states[i].Give;
            state.WorkType = states[i].WorkType;
            state.WorkerCount = states[i].WorkerCount;
            state.PathState = states[i].PathState;
        }
        return object.AddComponent<Entities::InteractiveObject>();
    }

    // Builds the level scope: the graph starts and the objects are injected.
    void Start()
    {
        _cameras = AddLevelCameras(Runtime.GetSceneManager().CreateObject("LevelCameras"));
        // Authored before the scope wakes, as a scene's fields are.
        Level.SetActive(false);
        auto& scope = Level.AddComponent<WorkerBedLevelScope>();
        scope.GameplaySettings.ReturnResourcesMode = Mode;
        scope.CoreGameCameraServiceSettings = _cameras.Settings;
        Level.SetActive(true);
        ASSERT_NE(Level.GetComponent<WorkerBedLevelScope>()->Resolver(), nullptr);
    }

    std::shared_ptr<Engine::DI::IObjectResolver> Scope() const
    {
        return Level.GetComponent<WorkerBedLevelScope>()->Resolver();
    }
    template <class T>
    std::shared_ptr<T> Get() const
    {
        return Scope()->Resolve<T>();
    }

    // A worker standing at (x, y) under the level, from the shipped figure, in its own scope.
    Services::Worker& AddWorker(
        const std::string& name, float x, float y,
        Services::EWorkerType type = Services::EWorkerType::Standard,
        Services::Worker::ERegisterMode mode = Services::Worker::ERegisterMode::MainBuildingPathAvailable)
    {
        Engine::SceneObject& object = Level.CreateChild(name);
        object.GetTransform().SetPosition({x, y, 0.0f});
        Engine::Content::Instantiate(Figure(), &object);
        auto& worker = object.AddComponent<Services::Worker>();
        worker.Type = type;
        worker.RegisterMode = mode;
        worker.Bounds = Engine::Bounds({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f});
        if (Trail != nullptr)
        {
            worker.VFXSpeedTrail = Engine::Content::AssetRef<Engine::Content::Template>("trail", Trail);
        }
        object.AddComponent<Scopes::WorkerScope>();
        return worker;
    }

    // A task on `target` for `workers`, the first its main worker, started as the task queue
    // starts one: every worker runs it, then the task is ready to prepare.
    std::shared_ptr<Services::Task> Run(Entities::InteractiveObject& target,
                                        const std::vector<Services::Worker*>& workers,
                                        const Services::Resources& reservation = {})
    {
        auto task = std::make_shared<Services::Task>(target);
        task->AssignResources(reservation);
        for (Services::Worker* worker : workers)
        {
            task->AssignWorker(*worker);
            worker->RunTask(task, task->GetAssignedWorkers().size() == 1);
        }
        task->Prepare();
        return task;
    }

    static Engine::Vector3 PositionOf(const Services::Worker& worker)
    {
        return worker.GetSceneObject().GetTransform().GetPosition();
    }
    static bool IsNear(const Engine::Vector3& a, const Engine::Vector3& b, float within = 0.05f)
    {
        return (a.XY() - b.XY()).Magnitude() <= within;
    }
    static bool IsIdle(const Services::Worker& worker)
    {
        return worker.GetStatus() == Services::Worker::EStatus::Free &&
               worker.GetMovementController().IsReached();
    }

    // A trail effect with nothing in it, given to the workers added after.
    void UseTrail()
    {
        Engine::Content::ContentDocument document;
        document.Address = "trail";
        document.Registry = &Platform.Registry();
        Engine::Content::ObjectDescription root;
        root.Name = "trail";
        document.Roots.push_back(root);
        Trail = std::make_shared<Engine::Content::Template>(std::move(document));
    }

    Engine::DI::ObjectResolverPtr Root;
    Engine::SceneObject& Level = Runtime.GetSceneManager().CreateObject("Level");
    Services::WayPointPathGraph& Graph =
        Level.CreateChild("WayPoints").AddComponent<Services::WayPointPathGraph>();
    Engine::SceneObject* Home = nullptr;
    ReturnMode Mode = ReturnMode::ReturnBeforeAndAfter;
    std::shared_ptr<const Engine::Content::Template> Trail;

private:
    Engine::SceneObject& Place(const std::string& name, const std::string& point)
    {
        Engine::SceneObject& object = Level.CreateChild(name);
        object.GetTransform().SetPosition(At(point));
        Point(point).AddConnection(object);
        return object;
    }

    const Engine::Content::Template& Figure()
    {
        if (_figure == nullptr)
        {
            auto load = Platform.Assets().LoadAssetAsync<Engine::Content::Template>(
                "Assets/Game/Workers/WorkerFigure.template");
            StepUntil([&] { return load.IsDone(); }, 10);
            _figure = load.Result();
        }
        return *_figure;
    }

    LevelCameras _cameras;
    std::map<std::string, Services::WayPoint*> _points;
    std::shared_ptr<const Engine::Content::Template> _figure;
};

}  // namespace Quorvane::Testing
