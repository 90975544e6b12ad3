/*
 * Times three ways of collecting the state controllers of one large scene: asking the object
 * service, casting through a ready list of components, and searching the whole scene. The scene,
 * the dependency scope and the list are built once, on first use, and shared by the benchmarks,
 * whose timed loops only query them. Building comes in a fixed order: objects and keys first, then
 * the scope, then the service resolved from it. The service's time is paired with the list walk's
 * in a ratio at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "framework/core/SceneAutoInjector.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"

namespace
{

using Quorvane::Entities::StateController::IStateController;

// A level-sized scene: 2,200 objects of 5 components each, 11,000 in all.
constexpr int ObjectCount = 2200;
// Areas count among the objects: with one in 50, 2,200 objects make 44 areas and 2,156 objects
// that carry a controller.
constexpr int ComponentsPerObject = 5;

// A level object's controller with its key only: the query reads nothing else.
class BenchController final : public Quorvane::Core::CoreComponent,
                              public Quorvane::Core::IAutoInject,
                              public IStateController
{
public:
    using IState = Quorvane::Entities::StateController::States::IState;

    std::string Guid;

    std::string GetGuid() const override { return Guid; }
    const Engine::IObservable<Engine::Unit>& Completed() const override { return _never; }
    const Engine::IObservable<Engine::Unit>& StateChanged() const override { return _never; }
    // Returns a reference, so with no state to refer to it can only throw; a query that began
    // reading states would stop here instead of measuring something else.
    IState& GetCurrentState() const override { throw std::logic_error("no states"); }
    int GetCurrentStateIndex() const override { return 0; }
    IState& GetNextState() const override { throw std::logic_error("no states"); }
    void CompleteCurrentState() override {}
    bool CanProvideResource(Quorvane::Services::EResourceType) const override { return false; }
    bool IsCompleted() const override { return false; }
    void SetState(int) override {}
    void SetState(IState&) override {}
    Quorvane::Entities::StateController::VariableScope& GetVariableScope() override
    {
        throw std::logic_error("no variables");
    }

private:
    // Both observables hand out a reference to this one subject, so it has to live as long as the
    // controller; nothing in the class emits on it.
    Engine::Subject<Engine::Unit> _never;
};

class BenchPart final : public Engine::Component
{
};

struct Level
{
    Level()
    {
        Engine::SceneManager& scenes = Runtime.GetSceneManager();
        Engine::SceneObject& scopeObject = scenes.CreateObject("Level");
        for (int i = 0; i < ObjectCount; ++i)
        {
            // Objects sit under a few dozen areas, as a designer groups them; an area carries
            // parts only, every other object a controller beside its parts.
            if (i % 50 == 0)
            {
                Engine::SceneObject& area = scenes.CreateObject("area");
                for (int part = 0; part < ComponentsPerObject; ++part)
                {
                    area.AddComponent<BenchPart>();
                }
                Areas.push_back(&area);
                continue;
            }
            // Index 0 is an area, so the list is never empty here; objects 1 to 49 go under the
            // first area, 51 to 99 under the second.
            Engine::SceneObject& object = Areas.back()->CreateChild("object");
            // Counts from 1 to leave room for the controller: four parts and one controller keep
            // the total at five.
            for (int part = 1; part < ComponentsPerObject; ++part)
            {
                object.AddComponent<BenchPart>();
            }
            auto& controller = object.AddComponent<BenchController>();
            // The loop index makes each key unique, with gaps at the multiples of 50 that became
            // areas.
            controller.Guid = std::to_string(i);
            Injected.push_back(&controller);
        }
        // The scope is built only after the loop, so the installers and the build meet a complete
        // scene.
        Engine::DI::ContainerBuilder builder;
        Quorvane::Entities::ObjectService::Install(builder);
        Quorvane::Core::SceneAutoInjector::Install(builder, scopeObject);
        Scope = builder.Build();
        Objects = Scope->Resolve<Quorvane::Entities::ObjectService>();
    }

    // Declared first and so destroyed last: the scope and the service go before the scene objects,
    // which the raw pointers below refer to without owning.
    Engine::Runtime Runtime;
    std::vector<Engine::SceneObject*> Areas;
    std::vector<Engine::Component*> Injected;
    std::shared_ptr<Engine::DI::IObjectResolver> Scope;
    std::shared_ptr<Quorvane::Entities::ObjectService> Objects;
};

// The static is built by the first benchmark that runs, and the call stands before the timed loop,
// so building is never measured. Later calls, including the library's repeated runs to settle an
// iteration count, get the same level.
Level& SharedLevel()
{
    static Level level;
    return level;
}

// The level's controllers as the object service answers them.
void BM_ObjectServiceControllers(benchmark::State& state)
{
    Level& level = SharedLevel();
    for (auto _ : state)
    {
        auto controllers = level.Objects->GetAllStateControllers();
        benchmark::DoNotOptimize(controllers.data());
    }
}

// The same answer from a plain vector of the injected components.
void BM_PlainControllerWalk(benchmark::State& state)
{
    Level& level = SharedLevel();
    for (auto _ : state)
    {
        // Made anew in each iteration without reserving, so allocation and growth are part of the
        // measured time.
        std::vector<IStateController*> controllers;
        for (Engine::Component* component : level.Injected)
        {
            // A cast across from one base class to another, which needs the runtime check; it
            // succeeds for all 2,156 entries, since the list holds controllers only.
            if (auto* controller = dynamic_cast<IStateController*>(component))
            {
                controllers.push_back(controller);
            }
        }
        benchmark::DoNotOptimize(controllers.data());
    }
}

// The same answer from a walk of the whole scene, as a query without the registry would cost.
void BM_SceneWalkControllers(benchmark::State& state)
{
    Level& level = SharedLevel();
    for (auto _ : state)
    {
        auto controllers = level.Runtime.GetSceneManager().FindObjectsOfType<IStateController>(true);
        benchmark::DoNotOptimize(controllers.data());
    }
}

}  // namespace

BENCHMARK(BM_ObjectServiceControllers);
BENCHMARK(BM_PlainControllerWalk);
BENCHMARK(BM_SceneWalkControllers);
// The two strings have to match the registered benchmark names. The scene walk is in no ratio, so
// its time is only reported.
QUORVANE_BENCH_RATIO(ObjectServiceControllers, "BM_ObjectServiceControllers", "BM_PlainControllerWalk", 3.0);
