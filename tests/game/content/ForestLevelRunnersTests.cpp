#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/bus/MessageBroker.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/BuildUpgradeMarker.h"
#include "game/entities/ClaimService.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/IState.h"
#include "game/entities/SavedLevelActionsService.h"
#include "game/entities/SerializedSceneObject.h"
#include "game/entities/SpawnRunnerState.h"
#include "game/entities/State.h"
#include "game/entities/StateBroadcastMessage.h"
#include "game/entities/WaitUntilClaimTarget.h"
#include "game/level/FogOfWarLightComponent.h"
#include "game/level/FogOfWarService.h"
#include "game/level/GameStateManager.h"
#include "game/level/Goal.h"
#include "game/level/ITaskTarget.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/save/GameSaveService.h"
#include "game/save/SceneSerializationService.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::SpawnRunnerState;
using EGameState = Services::GameStateManager::EGameState;

// The third forest level loaded as the game loads a level scene, through its own level scope; a
// saved state given to it is resumed as the game resumes an interrupted level.
struct ForestLevelThree : GameBed
{
    static constexpr const char* SceneAddress = "Assets/Game/Levels/forest/3/3.scene";

    explicit ForestLevelThree(const Common::SceneData::Texts* saved = nullptr)
    {
        const auto root = BuildRoot().Resolver();
        const auto context = root->Resolve<Services::GlobalContextService>();
        context->SetCoreLevel(Common::LevelReference::From("forest", 3, 2));
        if (saved != nullptr)
        {
            root->Resolve<Services::GameSaveService>()->GetSaveObjectSync().SceneData.SetSceneData(
                context->GetCurrentLocation(), *saved);
            context->SetRecoverMode(true);
        }
        Engine::Assets::SceneLoadOperation loading = Platform.Assets().LoadSceneAsync(SceneAddress);
        Scope = StepUntilLevelBuilt();
        if (Scope == nullptr)
        {
            throw std::runtime_error("The level scope of the third forest level was not built");
        }
        Scene = loading.GetScene();
    }

    template <class T>
    std::shared_ptr<T> Resolve() const
    {
        return Scope->Resolver()->template Resolve<T>();
    }
    Engine::SceneObject& Object(std::string_view name) const
    {
        for (Engine::SceneObject* root : Scene->GetRootObjects())
        {
            if (root->GetName() == name)
            {
                return *root;
            }
        }
        throw std::invalid_argument("The level has no object " + std::string(name));
    }
    ForwardStateController& Controller(std::string_view name) const
    {
        return *Object(name).GetComponent<ForwardStateController>();
    }
    SpawnRunnerState& Planks() const
    {
        return *Object("sawmill").GetComponentInChildren<SpawnRunnerState>(true);
    }
    bool IsCartOnItsWay() const
    {
        return Planks().GetRunner() != nullptr && Planks().GetRunner()->GetRunnerObject().IsActiveSelf();
    }
    std::string StateName(std::string_view name) const
    {
        return Controller(name).GetCurrentState().GetSceneObject().GetName();
    }
    // Fills the stock with what the sawmill's work takes, as the field and the tree would.
    void StockTheSawmill() const
    {
        const auto& sawing =
            *Object("sawmill").FindChild("sawing")->GetComponent<Entities::StateController::States::State>();
        Resolve<Services::ResourceService>()->Push(sawing.RequireResources);
    }
    Engine::SceneObject& BridgeLight() const { return *Object("FogOfWar").FindChild("bridge-light"); }
    // Whether the fog lets a tap through at the far bank: the tap filter passes an object only
    // strictly inside a registered light.
    bool IsFarBankLit() const
    {
        const Engine::Vector3 bank =
            Object("WayPoints").FindChild("wp-far-bank")->GetTransform().GetPosition();
        return Resolve<Services::FogOfWarService>()->IsPointLighted(bank.X, bank.Y);
    }
    // The level being played: past its start, or out of the resume's pause.
    void Play()
    {
        StepUntil([&] { return Resolve<Services::GameStateManager>()->GetState() != EGameState::Loading; },
                  120);
        if (Resolve<Services::GameStateManager>()->GetState() == EGameState::Waiting)
        {
            Resolve<Services::GameStateManager>()->SetState(EGameState::Gameplay);
        }
        Resolve<Core::Services::PauseService>()->TogglePause(false);
    }

    Scopes::GameplayScope* Scope = nullptr;
    Engine::Scene* Scene = nullptr;
};

// The sawmill's planks ride the cart to the broken bridge, which can be repaired once they arrived;
// built, it calls out that it is ready, which raises the signal post, and switches on its light,
// which opens the far bank in the fog; that was the level's goal. A resume keeps the light on.
TEST(ForestLevelRunnersTest, TheSawmillsCartBuildsTheBridgeWhichRaisesThePostAndLightsTheFarBank)
{
    Engine::ScopedLogCapture log;
    Common::SceneData::Texts saved;
    {
        ForestLevelThree level;
        level.Play();
        std::vector<std::string> heard;
        const auto listening =
            level.Resolve<Engine::ISubscriber<Entities::StateBroadcastMessage>>()->Subscribe(
                [&](const Entities::StateBroadcastMessage& message) { heard.push_back(message.Message); });
        // The start stock falls short of the sawmill's Food and Materials: its marker shows the build
        // sign unlit until the stock holds them.
        const auto& marker = *level.Object("sawmill-marker").GetComponent<Entities::BuildUpgradeMarker>();
        EXPECT_FALSE(marker.BuildSprites.On->IsActiveSelf());
        EXPECT_TRUE(marker.BuildSprites.Off->IsActiveSelf());
        level.StockTheSawmill();
        level.Step();
        EXPECT_TRUE(marker.BuildSprites.On->IsActiveSelf());
        EXPECT_FALSE(marker.BuildSprites.Off->IsActiveSelf());
        EXPECT_FALSE(marker.UpgradeSprites.On->IsActiveSelf());
        EXPECT_FALSE(marker.UpgradeSprites.Off->IsActiveSelf());

        auto& sawmill = *level.Object("sawmill").GetComponent<Services::ITaskTarget>();
        ASSERT_EQ(level.Resolve<Services::TaskService>()->TryAddTask(sawmill, true).Result,
                  Services::TaskAddResult::ETaskAddResult::Success);
        EXPECT_FALSE(marker.GetSceneObject().IsActiveSelf()) << "hidden while the task is queued";
        ASSERT_TRUE(level.StepUntil([&] { return level.IsCartOnItsWay(); }, 1200));
        EXPECT_EQ(level.Controller("sawmill").GetCurrentStateIndex(), 1);
        EXPECT_EQ(level.Controller("bridge").GetCurrentStateIndex(), 0);
        EXPECT_EQ(level.Resolve<Services::SavedLevelActionsService>()->Count(), 1u);

        ASSERT_TRUE(level.StepUntil([&] { return !level.IsCartOnItsWay(); }, 600));
        // The planks are there: the bridge can be repaired.
        EXPECT_EQ(level.Controller("bridge").GetCurrentStateIndex(), 1);
        EXPECT_EQ(level.Controller("sawmill").GetCurrentStateIndex(), 2);
        EXPECT_EQ(level.Resolve<Services::SavedLevelActionsService>()->Count(), 0u);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(level.StateName("signal-post"), "lowered");
        EXPECT_FALSE(level.IsFarBankLit());

        auto& bridge = *level.Object("bridge").GetComponent<Services::ITaskTarget>();
        ASSERT_EQ(level.Resolve<Services::TaskService>()->TryAddTask(bridge, true).Result,
                  Services::TaskAddResult::ETaskAddResult::Success);
        ASSERT_TRUE(
            level.StepUntil([&] { return level.Controller("bridge").GetCurrentStateIndex() == 2; }, 1200));
        EXPECT_TRUE(level.Object("bridge").GetComponent<Services::Goal>()->IsCompleted().Value());
        EXPECT_EQ(heard, (std::vector<std::string>{"bridge-ready"}));
        // The bridge's call raises the signal post, and its light opens the far bank.
        EXPECT_EQ(level.StateName("signal-post"), "raised");
        EXPECT_TRUE(level.BridgeLight().IsActiveSelf());
        EXPECT_TRUE(level.BridgeLight().GetComponent<Services::FogOfWarLightComponent>()->IsRegistered());
        EXPECT_TRUE(level.IsFarBankLit());

        ForwardStateController& built = level.Controller("bridge");
        auto& light = *level.BridgeLight().GetComponent<Entities::SerializedSceneObject>();
        saved = {{built.Key(), built.Serialize()}, {light.Key(), light.Serialize()}};
    }

    ForestLevelThree resumed(&saved);
    resumed.Play();
    EXPECT_EQ(resumed.Controller("bridge").GetCurrentStateIndex(), 2);
    EXPECT_TRUE(resumed.BridgeLight().IsActiveSelf());
    EXPECT_TRUE(resumed.IsFarBankLit());
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

// The goat first claims its patch of grass, keeping the patch's key, and then walks there; its
// arrival grazes the patch.
TEST(ForestLevelRunnersTest, TheGoatClaimsItsGrassAndThenWalksThere)
{
    Engine::ScopedLogCapture log;
    ForestLevelThree level;
    ForwardStateController& goat = level.Controller("goat");
    ForwardStateController& grass = level.Controller("grass");
    EXPECT_EQ(level.StateName("goat"), "claiming");
    level.Play();

    ASSERT_TRUE(level.StepUntil([&] { return level.StateName("goat") != "claiming"; }, 120));
    EXPECT_EQ(level.StateName("goat"), "walking");
    EXPECT_EQ(goat.GetVariableScope().GetString(
                  Entities::StateController::Conditions::WaitUntilClaimTarget::VariableName, ""),
              grass.GetGuid());
    EXPECT_FALSE(
        level.Resolve<Entities::ClaimService>()->TryPushClaim(level.Object("home"), grass.GetSceneObject()))
        << "the goat holds the grass";
    EXPECT_EQ(level.StateName("grass"), "growing");

    ASSERT_TRUE(level.StepUntil([&] { return level.StateName("goat") == "grazing"; }, 1200));
    EXPECT_EQ(level.StateName("grass"), "grazed");
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

// Interrupted with the cart on its way, the level resumes with the planks delivered at once by the
// saved promise, and the cart sent again does not deliver them a second time (which would skip
// the repair).
TEST(ForestLevelRunnersTest, AResumeWithTheCartOnItsWayBuildsTheBridgeOnce)
{
    Common::SceneData::Texts saved;
    {
        ForestLevelThree interrupted;
        interrupted.Play();
        interrupted.StockTheSawmill();
        auto& sawmill = *interrupted.Object("sawmill").GetComponent<Services::ITaskTarget>();
        ASSERT_EQ(interrupted.Resolve<Services::TaskService>()->TryAddTask(sawmill, true).Result,
                  Services::TaskAddResult::ETaskAddResult::Success);
        ASSERT_TRUE(interrupted.StepUntil([&] { return interrupted.IsCartOnItsWay(); }, 1200));
        interrupted.Step(5);
        ASSERT_TRUE(interrupted.IsCartOnItsWay());
        ForwardStateController& mill = interrupted.Controller("sawmill");
        ForwardStateController& bridge = interrupted.Controller("bridge");
        auto actions = interrupted.Resolve<Services::SavedLevelActionsService>();
        saved = {{mill.Key(), mill.Serialize()},
                 {bridge.Key(), bridge.Serialize()},
                 {actions->Key(), actions->Serialize()}};
    }

    ForestLevelThree resumed(&saved);
    resumed.Play();
    EXPECT_EQ(resumed.Controller("bridge").GetCurrentStateIndex(), 1);
    // The cart sent again completes the sawmill's trip once it arrives.
    ASSERT_TRUE(
        resumed.StepUntil([&] { return resumed.Controller("sawmill").GetCurrentStateIndex() == 2; }, 900));
    EXPECT_EQ(resumed.Controller("bridge").GetCurrentStateIndex(), 1);
    EXPECT_EQ(resumed.Resolve<Services::SavedLevelActionsService>()->Count(), 0u);
}

}  // namespace
}  // namespace Quorvane::Testing
