/*
 * Assembles a level scope for tests of the level's flow, joining the game's own services with
 * recording fakes. Construction builds only the root scope, so a test can set up the fakes, the
 * settings and the Level object before calling Build, which loads the layout, creates the child
 * scope and resolves the state manager. Methods that use Scope, States or Windows need Build to
 * have run. After that, the test steps frames and reads the current state, or the history in
 * Reached.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bus/BusOptions.h"
#include "engine/bus/MessageBroker.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/app-services/PauseService.h"
#include "framework/core/SceneAutoInjector.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/economy/IBoosterService.h"
#include "game/economy/ICoreGameBoosterHandlerService.h"
#include "game/economy/ILevelRewardService.h"
#include "game/economy/ILifeService.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/integrations/IGameAnalyticsService.h"
#include "game/level/AdditionalObjectRewardService.h"
#include "game/level/GameStateManager.h"
#include "game/level/GameStateManagerSettings.h"
#include "game/level/GoalService.h"
#include "game/level/InputEvents.h"
#include "game/level/MouseInputService.h"
#include "game/level/TimeService.h"
#include "game/save/GameSaveService.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UITapObjectService.h"
#include "game/ui/level/UITimebar.h"
#include "tests/game/entities/KeyedController.h"
#include "tests/game/fakes/RecordingBoosterEffects.h"
#include "tests/game/fakes/RecordingBoosterService.h"
#include "tests/game/fakes/RecordingGameAnalytics.h"
#include "tests/game/fakes/RecordingLevelRewardService.h"
#include "tests/game/fakes/RecordingLifeService.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{

// A random source whose integer draws all answer Next, held to the asked range.
class PickingRandom final : public Engine::IRandom
{
public:
    int Next = 0;

    // Ignores Next and gives the lower bound, so float draws are the same in every run.
    float Range(float min, float) override { return min; }
    // The upper bound is exclusive. For the range 0 to 3, a Next of 1 gives 1, 5 gives 2 and -1
    // gives 0. The range must hold at least one value.
    int Range(int min, int max) override { return Next < min ? min : (Next >= max ? max - 1 : Next); }
    std::uint32_t NextUInt32() override { return 0; }
};

// A level object's controller that completes when the test says so.
class CompletingController final : public KeyedController
{
public:
    const Engine::IObservable<Engine::Unit>& Completed() const override { return _completed; }
    // Keeps no flag, so each call raises the stream again for those subscribed at that moment.
    void Complete() { _completed.OnNext({}); }

private:
    Engine::Subject<Engine::Unit> _completed;
};

// The game's root scope over the shipped content and under it a level's scope with the level's
// states, clock, goals, pointer, bonus-time pickups and interface over the shipped level layout,
// in the object "Level" of the active scene. The services of later areas are recording fakes that
// answer on the next frame, as remote data and the network do; the level's events of state go
// into Reached.
struct LevelStatesBed : GameBed
{
    using EGameState = Services::GameStateManager::EGameState;

    static constexpr const char* LayoutAddress = "UI/Level/GameLayout.template";

    // Over the shipped content, or over `content` in its place.
    explicit LevelStatesBed(std::shared_ptr<Engine::Assets::IContentStorage> content = nullptr)
        : GameBed({}, std::move(content))
        , Root(BuildRoot().Resolver())
    {
        // With answers due on the next frame, a test must step at least one frame before it can
        // see the effect of a request to these three fakes.
        for (auto* when : {&Boosters->When, &Lives->When, &Rewards->When})
        {
            *when = EAnswer::NextFrame;
        }
    }
    // Disposes the level's scope before the bed's members and the GameBed base are destroyed,
    // since the scope's services use objects they hold. The scope is null if Build was never
    // called.
    ~LevelStatesBed()
    {
        if (Scope != nullptr)
        {
            Scope->Dispose();
        }
    }

    // Goes through the root scope, so a test can prepare the save before Build.
    Common::SaveObject& Save()
    {
        return Root->Resolve<Services::GameSaveService>()->GetSaveObjectAndModifySync();
    }
    std::shared_ptr<Services::GlobalContextService> Context() const
    {
        return Root->Resolve<Services::GlobalContextService>();
    }

    // Builds the scope of `level` (forest level 1, 120 s, by default); Loading has started when
    // this returns.
    void Build(Common::LevelReference level = Common::LevelReference::From("forest", 1, 0))
    {
        // Set before the level's scope is created, so that services built there already find the
        // level in the global context.
        Context()->SetCoreLevel(std::move(level));
        auto load = Platform.Assets().LoadAssetAsync<Engine::Content::Template>(LayoutAddress);
        // The load finishes over frames, and its result is dereferenced right after, so it must be
        // done within these 10 steps.
        StepUntil([&] { return load.IsDone(); }, 10);
        Layout = Engine::Content::Instantiate(*load.Result()).GetComponent<UI::CoreGame::GameLayout>();
        Scope = Root->CreateChild(
            [this](Engine::DI::ContainerBuilder& builder)
            {
                // The fakes are registered under their interfaces while the bed keeps its own
                // pointers, so a test sets up and inspects the same objects that the services
                // call.
                builder.RegisterInstance(Boosters).As<Services::IBoosterService>();
                builder.RegisterInstance(Lives).As<Services::ILifeService>();
                builder.RegisterInstance(Analytics).As<Services::IGameAnalyticsService>();
                builder.RegisterInstance(Rewards).As<Services::ILevelRewardService>();
                builder.RegisterInstance(Random).As<Engine::IRandom>();
                builder.RegisterInstance(Bus);
                // Settings is handed over here, and RewardSettings further down, so a test fills
                // both before calling Build.
                Services::GameStateManager::Install(builder, Bus, Settings);
                Entities::LevelContextService::Install(builder);
                Services::TimeService::Install(builder);
                Core::Services::PauseService::Install(builder);
                Services::MouseInputService::Install(builder, Bus, false);
                Entities::ObjectService::Install(builder);
                builder.RegisterInstance(Effects).As<Services::ICoreGameBoosterHandlerService>();
                Services::GoalService::Install(builder);
                Services::CoreGameAudioService::Install(builder, {});
                Services::AdditionalObjectRewardService::Install(builder, RewardSettings);
                UI::CoreGame::GameLayout::Install(builder);
                UI::CoreGame::UITapObjectService::Install(builder);
                UI::CoreGame::UITimebar::Install(builder);
                UI::CoreGame::CoreGameWindowManager::Install(builder);
                Core::SceneAutoInjector::Install(builder, Level);
            });
        States = Scope->Resolve<Services::GameStateManager>();
        Windows = Scope->Resolve<UI::CoreGame::CoreGameWindowManager>();
        // Subscribed after the manager is resolved, so the start of Loading is not in Reached; its
        // first entry is the first change after this point.
        _listening = States->OnGameStateChanged().Subscribe([this](const EGameState& state)
                                                            { Reached.push_back(state); });
    }

    EGameState State() const { return States->GetState(); }
    bool StepUntilState(EGameState state, int limit = 120)
    {
        // Looks at the state between frames, so one entered and left within a single frame is
        // missed here, though Reached still records it.
        return StepUntil([&] { return State() == state; }, limit);
    }

    // A pointer-down on the level's bus, on nothing.
    void Press() { Scope->Resolve<Engine::IPublisher<Services::EventInputDown>>()->Publish({}); }

    // Frames of whole seconds until the clock stops being in Gameplay; at most `limit`.
    void RunOutOfTime(int limit = 400)
    {
        // Does nothing outside Gameplay and stops at whatever state follows it. At one second a
        // frame, a level of 120 s needs about 120 rounds, well under 400. Reaching the limit is
        // not reported, so the caller must check the state.
        for (int second = 0; second < limit && State() == EGameState::Gameplay; ++second)
        {
            Runtime.Step(1.0f);
        }
    }

    // Asks the level scope's own pause service, so it needs Build to have run.
    bool IsPaused() const { return Scope->Resolve<Core::Services::PauseService>()->IsPaused().Value(); }

    template <class TWindow>
    Engine::Ref<TWindow> Window() const
    {
        return Windows->TryGetWindow<TWindow>();
    }

    Engine::DI::ObjectResolverPtr Root;
    Engine::BusOptions Bus;
    Services::GameStateManager::Settings Settings;
    Services::AdditionalObjectRewardService::Settings RewardSettings;
    std::shared_ptr<RecordingBoosterService> Boosters = std::make_shared<RecordingBoosterService>();
    std::shared_ptr<RecordingLifeService> Lives = std::make_shared<RecordingLifeService>();
    std::shared_ptr<RecordingGameAnalytics> Analytics = std::make_shared<RecordingGameAnalytics>();
    std::shared_ptr<RecordingLevelRewardService> Rewards = std::make_shared<RecordingLevelRewardService>();
    std::shared_ptr<RecordingBoosterEffects> Effects = std::make_shared<RecordingBoosterEffects>();
    std::shared_ptr<PickingRandom> Random = std::make_shared<PickingRandom>();
    // Created along with the bed, so a test can add objects under it before Build passes it to the
    // scene injector.
    Engine::SceneObject& Level = Runtime.GetSceneManager().CreateObject("Level");
    UI::CoreGame::GameLayout* Layout = nullptr;
    Engine::DI::ObjectResolverPtr Scope;
    std::shared_ptr<Services::GameStateManager> States;
    std::shared_ptr<UI::CoreGame::CoreGameWindowManager> Windows;
    std::vector<EGameState> Reached;

private:
    // The last member, so it is destroyed before Reached, which its callback writes to.
    Engine::DisposablePtr _listening;
};

}  // namespace Quorvane::Testing
