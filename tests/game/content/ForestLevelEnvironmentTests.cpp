/*
 * Checks that the surroundings in the forest levels come alive in play: decorations that change
 * once the first level's rubble is cleared, and a hare that wanders about. The rubble test plays
 * one game, writes the changed objects out as texts and hands them to a second game, and those
 * texts are all that passes between the two. FirstForestLevel gathers the objects both games look
 * at. The hare test needs only a small bed and one template. Time passes only through explicit
 * steps, so the timings are counted in frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/content/ContentBuilder.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/ObjectService.h"
#include "game/entities/SerializableSkeletonAnimation.h"
#include "game/entities/SerializedSceneObject.h"
#include "game/level/ITaskTarget.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/entities/StateControllerBed.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;

// A fresh player's first forest level, its scope built, and the decorations around its rubble.
struct FirstForestLevel
{
    // Starts the game and collects the pointers. If the level is never built they stay null, so a
    // test must assert Ready before it uses them or calls Playing.
    explicit FirstForestLevel(GameBed& bed) : Bed(bed)
    {
        started = bed.App.Start();
        Scopes::GameplayScope* level = bed.StepUntilLevelBuilt();
        if (level == nullptr)
        {
            return;
        }
        const auto targets = level->Resolver()->Resolve<Entities::ObjectService>()->GetAllTaskTargets();
        // The first task target is taken to be the rubble. If its controller is of another type
        // the cast gives null, which Ready then reports.
        Rubble = dynamic_cast<ForwardStateController*>(&targets.at(0)->GetStateController());
        Engine::Scene& scene = bed.Runtime.GetSceneManager().GetActiveScene();
        for (Engine::SceneObject* root : scene.GetRootObjects())
        {
            const std::string& name = root->GetName();
            (name == "footbridge"          ? Bridge
             : name == "sleeping-villager" ? Villager
             : name == "leaf-cover"        ? Cover
             : name == "clean-wave"        ? Wave
                                           : Other) = root;
        }
    }

    bool Ready() const
    {
        return Rubble != nullptr && Bridge != nullptr && Villager != nullptr && Cover != nullptr &&
               Wave != nullptr;
    }
    // Describes track 0 as the animation's name and its mode, such as sleep looping or wake once,
    // so one comparison covers both. An empty track gives an empty text.
    std::string Playing() const
    {
        const auto* skeleton = Villager->GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true);
        const auto entry = skeleton->GetAnimationState()->GetCurrent(0);
        return entry == nullptr ? "" : entry->GetAnimationName() + (entry->GetLoop() ? " looping" : " once");
    }

    // Held by reference, so the bed must outlive this object; the test declares the bed first, and
    // it is therefore destroyed last.
    GameBed& Bed;
    Engine::Task<void> started;
    ForwardStateController* Rubble = nullptr;
    Engine::SceneObject* Bridge = nullptr;
    Engine::SceneObject* Villager = nullptr;
    Engine::SceneObject* Cover = nullptr;
    Engine::SceneObject* Wave = nullptr;
    Engine::SceneObject* Other = nullptr;
};

// Cleared, the rubble opens the leaf cover over it, sends a wave of particles out, wakes the
// villager 2.5 units away about 0.9 s later and puts the footbridge over the ford; a resumed level
// shows the footbridge and the awake villager as they were saved.
TEST(ForestLevelEnvironmentTest, ClearingTheFirstLevelsRubbleChangesTheGroundAroundItAndAResumeKeepsIt)
{
    // Declared outside the block so that it survives the first game, which is torn down completely
    // before the second one starts.
    Common::SceneData::Texts saved;
    {
        GameBed bed;
        FirstForestLevel level(bed);
        ASSERT_TRUE(level.Ready());
        EXPECT_FALSE(level.Bridge->IsActiveSelf());
        EXPECT_EQ(level.Playing(), "sleep looping");
        auto& cover = *level.Cover->GetComponentInChildren<Engine::SpriteRenderer>();
        EXPECT_EQ(cover.GetMaterial()->GetFloat("_Width"), 0.0f);
        const auto systems = level.Wave->GetComponentsInChildren<Engine::Effects::ParticleSystem>(true);
        ASSERT_EQ(systems.size(), 2u);
        EXPECT_FALSE(systems[0]->IsPlaying());

        level.Rubble->CompleteCurrentState();
        ASSERT_EQ(level.Rubble->GetCurrentStateIndex(), 1);
        // The footbridge appears within the call that completes the state, before any frame is
        // stepped. The cover, the wave and the villager need time.
        EXPECT_TRUE(level.Bridge->IsActiveSelf());
        // At 60 frames a second these 30 steps are 0.5 s, short of the villager's 0.9 s, so it
        // still sleeps; the next 30 reach 1.0 s and find it waking.
        bed.Step(30);
        EXPECT_GT(cover.GetMaterial()->GetFloat("_Width"), 0.0f);
        EXPECT_TRUE(systems[0]->IsPlaying());
        EXPECT_TRUE(systems[1]->IsPlaying());
        EXPECT_EQ(level.Playing(), "sleep looping");
        bed.Step(30);
        EXPECT_EQ(level.Playing(), "wake once");
        // Two seconds later the effects are over: waking has given way to the cheer loop, the
        // cover has been switched off and the second particle system has stopped.
        bed.Step(120);
        EXPECT_EQ(level.Playing(), "cheer looping");
        EXPECT_FALSE(level.Cover->IsActiveSelf());
        EXPECT_FALSE(systems[1]->IsPlaying());

        // The two components differ in type but share the base that supplies a key and a text. The
        // rubble's controller is added separately below, through its own key and text.
        Entities::SavedSceneObjectView* views[]{
            level.Bridge->GetComponent<Entities::SerializedSceneObject>(),
            level.Villager->GetComponent<Entities::SerializableSkeletonAnimation>()};
        for (Entities::SavedSceneObjectView* view : views)
        {
            ASSERT_NE(view, nullptr);
            saved[view->Key()] = view->Serialize();
        }
        saved[level.Rubble->Key()] = level.Rubble->Serialize();
    }
    GameBed bed;
    FirstForestLevel level(bed);
    ASSERT_TRUE(level.Ready());
    // No state is completed in this game, so the state index, the footbridge and the cheering
    // villager can come only from the saved texts.
    bed.Resume(saved);
    EXPECT_EQ(level.Rubble->GetCurrentStateIndex(), 1);
    EXPECT_TRUE(level.Bridge->IsActiveSelf());
    EXPECT_EQ(level.Playing(), "cheer looping");
}

// The hare that the second forest level places wanders in its box, 1.5 units to either side and
// 0.75 up and down from where it stands, hopping up or down the screen and sniffing at rest.
TEST(ForestLevelEnvironmentTest, TheSecondLevelsHareWandersAroundWhereItIsPlaced)
{
    StateControllerBed bed;
    const auto hare = bed.LoadTemplate("Assets/Game/Objects/hare.template");
    ASSERT_NE(hare.Get(), nullptr);
    // The hare is created under an inactive parent and moved before that parent is switched on, so
    // it first becomes active at 6, 2, the point its box is measured from.
    Engine::SceneObject& pen = bed.Level.CreateChild("pen");
    pen.SetActive(false);
    Engine::SceneObject& animal = Engine::Content::Instantiate(*hare.Get(), &pen);
    animal.GetTransform().SetPosition({6.0f, 2.0f, 0.0f});
    pen.SetActive(true);
    bed.Start();
    const auto* skeleton = animal.GetComponentInChildren<Engine::Animation::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    float travelled = 0.0f;
    for (int frame = 0; frame < 1200; ++frame)
    {
        const Engine::Vector3 before = animal.GetTransform().GetPosition();
        bed.Step();
        const Engine::Vector3 at = animal.GetTransform().GetPosition();
        // The bounds are the placement plus and minus the reach: 6 and 1.5 give 4.5 to 7.5, 2 and
        // 0.75 give 1.25 to 2.75. They are checked after each frame, so even a brief step outside
        // is caught.
        ASSERT_GE(at.X, 4.5f);
        ASSERT_LE(at.X, 7.5f);
        ASSERT_GE(at.Y, 1.25f);
        ASSERT_LE(at.Y, 2.75f);
        // Sums the movement on both axes, because a hare that stood still would satisfy all the
        // bounds above.
        travelled += std::abs(at.X - before.X) + std::abs(at.Y - before.Y);
        const std::string playing = skeleton->GetAnimationState()->GetCurrent(0)->GetAnimationName();
        ASSERT_TRUE(playing == "hop_up" || playing == "hop_down" || playing == "sniff") << playing;
    }
    EXPECT_GT(travelled, 0.5f);
}

}  // namespace
}  // namespace Quorvane::Testing
