#pragma once

// The clearing, a small level that the level-play tests share. Way points are marked o, the
// objects standing on them in brackets; x is a blocker of the road.
//
//                   wp-rest-1 [worker-place-1]
//                      |
//   wp-home ------- wp-yard ------- wp-gate ------- wp-fork ------- wp-grove
//   [home]             |            x [rubble]         |            [tree]
//                   wp-rest-2 [worker-place-2]      wp-ledge
//                                                   x [rock]
//                                                      |
//                                                   wp-pool
//
// - The rubble stands on the only road from home to everything beyond the yard: the tree is
//   behind the rubble alone.
// - The rock, a plain object that no task can clear, blocks the way from the fork to the pool
//   alone; from home to the pool the rubble and the rock stand on one road, one after the other.
// - The worker places sit on the free leaves beside home's neighbour, as in the forest levels.
// - The rubble clears for {Materials: 2} after 2 s of digging and is the level's goal; the tree,
//   the shipped tree with its own goal, gives {Materials: 2} for 3 s of chopping. Both block their
//   own way point while they can be worked on. The stock starts at {Food: 5, Materials: 0}.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/PointerDevice.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/common/GlobalContextService.h"
#include "game/common/LevelReferences.h"
#include "game/entities/IStateController.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/ITaskTarget.h"
#include "game/level/WayPoint.h"
#include "game/level/Worker.h"
#include "game/level/WorkerService.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/fakes/ScriptedWorker.h"
#include "tests/game/level/LevelScreen.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{

// The game's root scope over the shipped content and, under it, the clearing loaded as the game
// loads a level scene: its own level scope, built by the scene's GameplayScope object with every
// service of the level's table, over the scene's way points and objects. The clearing is played
// as the first forest level (its balance row, music and clock).
struct ClearingBed : GameBed
{
    static constexpr const char* SceneAddress = "Tests/Levels/Clearing.scene";

    // Or the level scene at `address` played as forest level `level`, a shipped level among them.
    explicit ClearingBed(const char* address = SceneAddress, int level = 1)
        : ClearingBed(address, Common::LevelReference::From("forest", level, level - 1))
    {
    }
    // Another level scene, at `address`, loaded in the clearing's place and played as `level`.
    ClearingBed(const char* address, const Common::LevelReference& level)
    {
        BuildRoot().Resolver()->Resolve<Services::GlobalContextService>()->SetCoreLevel(level);
        Engine::Assets::SceneLoadOperation loading = Platform.Assets().LoadSceneAsync(address);
        const bool built = StepUntil(
            [&]
            {
                Scope = Runtime.GetSceneManager().FindObjectOfType<Scopes::GameplayScope>(true);
                return Scope != nullptr && Scope->IsBuilt();
            },
            600);
        if (!built)
        {
            throw std::runtime_error(std::string("The level scope of ") + address + " was not built");
        }
        Scene = loading.GetScene();
    }

    // A service of the level scope.
    template <class T>
    std::shared_ptr<T> Resolve() const
    {
        return Scope->Resolver()->template Resolve<T>();
    }

    // The first object of the clearing named `name`, depth first from the scene's roots; throws
    // when there is none.
    Engine::SceneObject& Object(std::string_view name) const
    {
        for (Engine::SceneObject* root : Scene->GetRootObjects())
        {
            Engine::SceneObject* found = nullptr;
            root->VisitHierarchy(true,
                                 [&](Engine::SceneObject& candidate)
                                 {
                                     found = candidate.GetName() == name ? &candidate : nullptr;
                                     return found != nullptr;
                                 });
            if (found != nullptr)
            {
                return *found;
            }
        }
        throw std::invalid_argument("The clearing has no object " + std::string(name));
    }
    // The way point on the object `name` ("wp-gate").
    Services::WayPoint& Point(std::string_view name) const { return Component<Services::WayPoint>(name); }

    Entities::StateController::IStateController& Rubble() const { return Controller("rubble"); }
    Entities::StateController::IStateController& Tree() const { return Controller("tree"); }
    Services::ITaskTarget& Target(std::string_view name) const
    {
        return Component<Services::ITaskTarget>(name);
    }

    // A scripted worker of `type` on a new object standing where the object `place` stands
    // ("worker-place-1"), registered with the level's worker registry.
    ScriptedWorker& AddWorker(std::string_view place,
                              Services::EWorkerType type = Services::EWorkerType::Standard)
    {
        const Engine::Vector3 position = Object(place).GetTransform().GetPosition();
        Engine::SceneObject& object =
            Runtime.GetSceneManager().CreateObject("worker-" + std::to_string(++_workerCount));
        object.GetTransform().SetPosition(position);
        ScriptedWorker& worker = object.AddComponent<ScriptedWorker>();
        worker.Type = type;
        worker.StartPosition = position;
        Resolve<Services::WorkerService>()->RegisterWorker(worker);
        return worker;
    }

    // Runs `frames` frames of 1/60 s.
    void Frame(int frames = 1) { Step(frames); }

    // Presses at `world` and releases in the next frame. With the level's single-screen camera
    // drag is off, so the press is a tap at once and is processed in the late step of the frame
    // after it: when Tap returns, that frame has run.
    void Tap(const Engine::Vector3& world)
    {
        Engine::PointerDevice& pointer = Runtime.GetPointer();
        pointer.Press(ScreenOf(world));
        Frame();
        pointer.Release();
        Frame();
    }
    // The empty-tap effect playing now, or null.
    static Engine::SceneObject* EmptyClickEffect()
    {
        for (auto* effect : Engine::Runtime::Current()
                                .GetSceneManager()
                                .FindObjectsOfType<Engine::Effects::ParticleSystem>())
        {
            if (effect->GetSceneObject().GetName() == "EmptyClick")
            {
                return &effect->GetSceneObject();
            }
        }
        return nullptr;
    }
    // The screen point of `world`, seen through the level's camera.
    Engine::Vector2 ScreenOf(const Engine::Vector3& world) const
    {
        return LevelScreenPoint(*Resolve<Engine::Application>(), *Resolve<Services::CoreGameCameraService>(),
                                world);
    }

    Scopes::GameplayScope* Scope = nullptr;
    Engine::Scene* Scene = nullptr;

private:
    template <class T>
    T& Component(std::string_view name) const
    {
        T* component = Object(name).GetComponent<T>();
        if (component == nullptr)
        {
            throw std::invalid_argument("The clearing's object " + std::string(name) +
                                        " carries no such component");
        }
        return *component;
    }
    Entities::StateController::IStateController& Controller(std::string_view name) const
    {
        return Target(name).GetStateController();
    }

    int _workerCount = 0;
};

}  // namespace Quorvane::Testing
