/*
 * Checks how the pointer's position and button become Over, Out, Down and Up events, and how
 * LockUntilClick and WaitUntilClick hold back or await a press. The fixture installs the service
 * in a container of its own and lets scripted ray casts decide what lies under each point. Frame
 * then feeds the pointer, runs one frame and drains the journal, so a check sees that frame's
 * events alone. The hovered object, the held button and a lock carry over between frames, which
 * makes the order of steps part of each test. The last test uses real ray casts to tell trigger
 * colliders from solid ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/input/PointerDevice.h"
#include "engine/platform/Application.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/app-services/IRaycastService.h"
#include "game/common/TypeModule.h"
#include "game/level/MouseInputService.h"
#include "tests/game/level/InputJournal.h"
#include "tests/game/level/TriggerOverCrate.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EventInputDown;
using Services::MouseInputService;
using Feed = std::function<void(Engine::PointerDevice&)>;

// Ray casts that answer from a list of screen points, each with what the interface and the world
// hold there. Held weakly, as a scene query skips a destroyed object.
class ScriptedRaycast final : public Core::Services::IRaycastService
{
public:
    struct Spot
    {
        Engine::Vector2 At;
        // Null where only the world holds something; the service then falls back on World.
        Engine::Ref<Engine::SceneObject> Interface;
        Engine::Ref<Engine::SceneObject> World;
    };

    Engine::SceneObject* CastUI(Engine::Vector2 screenPosition) const override
    {
        const Spot* spot = Find(screenPosition);
        return spot != nullptr ? spot->Interface.Get() : nullptr;
    }
    Engine::SceneObject* CastObject(Engine::Vector2 screenPosition) const override
    {
        const Spot* spot = Find(screenPosition);
        return spot != nullptr ? spot->World.Get() : nullptr;
    }

    std::vector<Spot> Spots;

private:
    // Compares points exactly, which works because the tests move the pointer to the same
    // constants that are listed in Spots. The first match wins, and the result points into Spots,
    // so it must not be kept across a change to the list.
    const Spot* Find(Engine::Vector2 screenPosition) const
    {
        for (const Spot& spot : Spots)
        {
            if (spot.At == screenPosition)
            {
                return &spot;
            }
        }
        return nullptr;
    }
};

// The level's world: A and B; the lock target L with its child C; a canvas button drawn over B.
// The service is installed as a level installs it, its ray casts then replaced by scripted ones.
class MouseInputServiceTest : public ::testing::Test
{
protected:
    // Has no entry in Spots, so both casts answer null there.
    static constexpr Engine::Vector2 AtEmpty{0.0f, 0.0f};
    static constexpr Engine::Vector2 AtA{10.0f, 0.0f};
    static constexpr Engine::Vector2 AtB{20.0f, 0.0f};
    static constexpr Engine::Vector2 AtL{30.0f, 0.0f};
    static constexpr Engine::Vector2 AtC{40.0f, 0.0f};
    static constexpr Engine::Vector2 AtButton{50.0f, 0.0f};

    MouseInputServiceTest()
    {
        Engine::SceneManager& scenes = _bed.Runtime.GetSceneManager();
        Engine::SceneObject& world = scenes.CreateObject("World");
        _a = &world.CreateChild("A");
        _b = &world.CreateChild("B");
        _l = &world.CreateChild("L");
        _c = &_l->CreateChild("C");
        Engine::SceneObject& button = scenes.CreateObject("Canvas").CreateChild("Button");
        // AtButton holds the button and B together, which lets a test show that the interface is
        // preferred to the world behind it.
        _raycast->Spots = {
            {AtA, nullptr, _a}, {AtB, nullptr, _b},      {AtL, nullptr, _l},
            {AtC, nullptr, _c}, {AtButton, &button, _b},
        };

        Engine::DI::ContainerBuilder builder;
        MouseInputService::Install(builder, {}, false);
        // Has to come after Install, so that this registration takes the place of the one Install
        // made.
        builder.RegisterInstance(_raycast).As<Core::Services::IRaycastService>();
        _scope = builder.Build();
        _input = _scope->Resolve<MouseInputService>();
        _journal = std::make_unique<InputJournal>(*_scope);
    }
    // Runs before any member is destroyed, so the scope is disposed while the journal and the
    // scene objects still exist.
    ~MouseInputServiceTest() override { _scope->Dispose(); }

    // Feeds the pointer, runs one frame and gives what it published.
    std::vector<std::string> Frame(const Feed& feed = {})
    {
        // A row with nullptr gives an empty function, and calling that would throw; it stands for
        // a frame in which the pointer is left alone.
        if (feed)
        {
            feed(_bed.Runtime.GetPointer());
        }
        _bed.Step();
        return _journal->Take();
    }

    // Declared first and therefore destroyed last, after the service and the ray casts that refer
    // to its scene objects.
    Engine::Testing::HeadlessRuntime _bed{Common::TypeModuleName, 1.0f / 60.0f};
    std::shared_ptr<ScriptedRaycast> _raycast = std::make_shared<ScriptedRaycast>();
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<MouseInputService> _input;
    std::unique_ptr<InputJournal> _journal;
    // The scene owns these objects. Once a test destroys one, its pointer here must no longer be
    // used.
    Engine::SceneObject* _a = nullptr;
    Engine::SceneObject* _b = nullptr;
    Engine::SceneObject* _l = nullptr;
    Engine::SceneObject* _c = nullptr;
};

using Heard = std::vector<std::string>;

TEST_F(MouseInputServiceTest, FollowsThePointerAndItsButtonFrameByFrame)
{
    struct Row
    {
        const char* Step;
        Feed Pointer;
        Heard Expected;
    };
    // The rows share one pointer and one service, so each starts where the one before ended.
    // "press on empty space", for example, gives no position and relies on the earlier release at
    // AtEmpty. Moving or removing a row changes what the later ones should hear.
    const Row rows[] = {
        {"onto A", [](auto& p) { p.MoveTo(AtA); }, {"Over A"}},
        {"still on A", nullptr, {}},
        {"from A straight onto B", [](auto& p) { p.MoveTo(AtB); }, {"Out A", "Over B"}},
        {"press and release in one frame",
         [](auto& p)
         {
             // Both happen before the frame runs, and neither may be lost: the frame must report
             // the Down and then the Up.
             p.Press();
             p.Release();
         },
         {"Down B", "Up"}},
        {"press and hold", [](auto& p) { p.Press(); }, {"Down B"}},
        {"drag onto A", [](auto& p) { p.MoveTo(AtA); }, {"Out B", "Over A"}},
        {"held still", nullptr, {}},
        {"release over empty space",
         [](auto& p)
         {
             // The move is handled before the button, so leaving A is heard ahead of the Up.
             p.MoveTo(AtEmpty);
             p.Release();
         },
         {"Out A", "Up"}},
        {"press on empty space", [](auto& p) { p.Press(); }, {"Down none (empty)"}},
        {"release", [](auto& p) { p.Release(); }, {"Up"}},
        {"press on the button drawn over B",
         [](auto& p) { p.Press(AtButton); },
         {"Over Button", "Down Button"}},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(Frame(row.Pointer), row.Expected) << row.Step;
    }
}

TEST_F(MouseInputServiceTest, ALockCountsOnlyAPressOnAChildOfItsObject)
{
    Frame([](auto& p) { p.MoveTo(AtA); });
    Engine::Task<void> locked = _input->LockUntilClick(*_l, {});
    // The lock itself publishes the Out, before any frame runs. Taking it here keeps it out of the
    // first row's events.
    EXPECT_EQ(_journal->Take(), (Heard{"Out A"}));

    struct Row
    {
        const char* Step;
        Feed Pointer;
        Heard Expected;
        bool Unlocked;
    };
    // Under the lock, hovering and releasing are silent, and a press that misses is heard as a
    // Down on nothing. L itself counts as a miss, since only its children qualify. The press on C
    // is let through as a normal one, with its Over and Down, and completes the task in that same
    // frame.
    const Row rows[] = {
        {"hover the lock's child", [](auto& p) { p.MoveTo(AtC); }, {}, false},
        {"hover another object", [](auto& p) { p.MoveTo(AtB); }, {}, false},
        // The object last seen before the lock still gets its Out once a press goes through.
        {"press on the locked object itself",
         [](auto& p) { p.Press(AtL); },
         {"Out A", "Down none (empty)"},
         false},
        {"release", [](auto& p) { p.Release(); }, {}, false},
        {"press on another object", [](auto& p) { p.Press(AtB); }, {"Down none (empty)"}, false},
        {"release", [](auto& p) { p.Release(); }, {}, false},
        {"press on an interface element", [](auto& p) { p.Press(AtButton); }, {"Down none (empty)"}, false},
        {"release", [](auto& p) { p.Release(); }, {}, false},
        {"press on the child", [](auto& p) { p.Press(AtC); }, {"Over C", "Down C"}, true},
        {"release, free again", [](auto& p) { p.Release(); }, {"Up"}, true},
        {"hover another object, free again", [](auto& p) { p.MoveTo(AtB); }, {"Out C", "Over B"}, true},
    };
    for (const Row& row : rows)
    {
        // Frame changes the state of the test, which is fine inside the macro because it evaluates
        // each argument once.
        EXPECT_EQ(Frame(row.Pointer), row.Expected) << row.Step;
        EXPECT_EQ(locked.IsCompleted(), row.Unlocked) << row.Step;
    }
    EXPECT_EQ(locked.Status(), Engine::ETaskStatus::Succeeded);
}

TEST_F(MouseInputServiceTest, CancellingALockLiftsItUnlessALaterCallLockedSince)
{
    Engine::CancellationTokenSource first;
    Engine::Task<void> abandoned = _input->LockUntilClick(*_l, first.Token());
    first.Cancel();
    // The cancellation is given one frame to take effect before the task's status is read.
    Frame();
    EXPECT_EQ(abandoned.Status(), Engine::ETaskStatus::Canceled);
    EXPECT_EQ(Frame([](auto& p) { p.Press(AtB); }), (Heard{"Over B", "Down B"}));
    // The button has to come up, or the next Press would not count as a new one.
    Frame([](auto& p) { p.Release(); });

    Engine::CancellationTokenSource replaced;
    Engine::Task<void> older = _input->LockUntilClick(*_l, replaced.Token());
    // The second call takes over the lock, though the first task is still waiting. Cancelling the
    // first must end that task alone and leave the newer lock standing.
    Engine::Task<void> newer = _input->LockUntilClick(*_l, {});
    replaced.Cancel();
    _journal->Take();
    Frame();
    EXPECT_EQ(older.Status(), Engine::ETaskStatus::Canceled);
    // The press on A is still refused, which shows that the newer lock holds; only the later press
    // on C completes it.
    EXPECT_EQ(Frame([](auto& p) { p.Press(AtA); }), (Heard{"Out B", "Down none (empty)"}));
    EXPECT_FALSE(newer.IsCompleted());
    Frame([](auto& p) { p.Release(); });
    EXPECT_EQ(Frame([](auto& p) { p.Press(AtC); }), (Heard{"Over C", "Down C"}));
    EXPECT_EQ(newer.Status(), Engine::ETaskStatus::Succeeded);
}

TEST_F(MouseInputServiceTest, ALockWhoseObjectIsDestroyedEndsAtTheNextTick)
{
    Engine::Task<void> locked = _input->LockUntilClick(*_l, {});
    Engine::Destroy(*_l);
    Frame();
    // Ends as Succeeded, not Canceled, so code awaiting the lock carries on as after a click. The
    // press on B below shows that input is free again.
    EXPECT_EQ(locked.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(Frame([](auto& p) { p.Press(AtB); }), (Heard{"Over B", "Down B"}));
}

TEST_F(MouseInputServiceTest, AnObjectDestroyedUnderThePointerIsLeftWithoutAnOut)
{
    Frame([](auto& p) { p.MoveTo(AtA); });
    _journal->Take();
    Engine::Destroy(*_a);
    // The hovered object is gone, so there is nothing to name in an Out. The service must also
    // forget it, as the move to B then gives only an Over.
    EXPECT_EQ(Frame(), Heard{});
    EXPECT_EQ(Frame([](auto& p) { p.MoveTo(AtB); }), (Heard{"Over B"}));
}

TEST_F(MouseInputServiceTest, AWaitForAClickSkipsThePressOfItsOwnFrameOnly)
{
    // Asked for by the press itself, as a window that opens on a tap asks.
    Engine::Task<void> fromPress;
    // The handler runs inside the frame of the press, so the wait starts while that press is still
    // being handled. The IsValid check lets only the first press ask; without it the second press
    // would replace the task under test.
    auto subscription = _scope->Resolve<Engine::ISubscriber<EventInputDown>>()->Subscribe(
        [&](const EventInputDown&)
        {
            if (!fromPress.IsValid())
            {
                fromPress = _input->WaitUntilClick({});
            }
        });
    Frame([](auto& p) { p.Press(AtA); });
    Frame([](auto& p) { p.Release(); });
    Frame();
    // The press that asked, its release and an idle frame have all passed, and none of them may
    // count as the click.
    EXPECT_FALSE(fromPress.IsCompleted());
    Frame([](auto& p) { p.Press(); });
    EXPECT_EQ(fromPress.Status(), Engine::ETaskStatus::Succeeded);
    // Ends the subscription before the second half, whose presses are meant for the other wait
    // only.
    subscription->Dispose();

    // Asked for between presses, it takes the press of the very next frame.
    Frame([](auto& p) { p.Release(); });
    Engine::Task<void> betweenPresses = _input->WaitUntilClick({});
    Frame([](auto& p) { p.Press(); });
    EXPECT_EQ(betweenPresses.Status(), Engine::ETaskStatus::Succeeded);
}

// Real ray casts, at the screen's centre.
TEST(MouseInputServiceTriggerTest, TriggerCollidersAreSkippedUnlessTheScopeIncludesThem)
{
    struct Row
    {
        bool IncludeTriggers;
        const char* Expected;
    };
    // The zone is a trigger lying over the crate. A ray that skips triggers passes through it to
    // the crate, while one that includes them stops at the zone.
    for (const Row& row : {Row{false, "crate"}, Row{true, "zone"}})
    {
        Engine::Testing::HeadlessRuntime bed{Common::TypeModuleName, 1.0f / 60.0f};
        AddTriggerOverCrate(bed.Runtime.GetSceneManager().CreateObject("World"));
        auto application = std::make_shared<Engine::Application>(bed.Runtime.GetLoop());
        // Makes (500, 250) the centre of the screen, which is where the press below lands.
        application->SetScreenSize(1000, 500);

        Engine::DI::ContainerBuilder builder;
        builder.RegisterInstance(application);
        MouseInputService::Install(builder, {}, row.IncludeTriggers);
        const auto scope = builder.Build();
        InputJournal journal(*scope);
        bed.Runtime.GetPointer().Press({500.0f, 250.0f});
        bed.Step();
        EXPECT_EQ(journal.Take(),
                  (Heard{std::string("Over ") + row.Expected, std::string("Down ") + row.Expected}))
            << "triggers included: " << row.IncludeTriggers;
        // Disposed by hand while the journal and the runtime of this pass are still alive, in the
        // same order as the fixture's destructor.
        scope->Dispose();
    }
}

}  // namespace
}  // namespace Quorvane::Testing
