/*
 * Checks how trigger zones compare their rectangle with the activator's position, and how camera
 * zones use that to put their mode on the level camera's stack and take it off again. Tests move
 * the activator, step a frame and then look at the zone and the stack. The camera bed has to be
 * built before a zone is added, because zones are injected from its scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/common/TypeModule.h"
#include "game/entities/CameraZone.h"
#include "game/entities/TriggerZone.h"
#include "game/level/GameCameraMode.h"
#include "tests/game/level/LevelCameraBed.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::CameraZone;
using Entities::TriggerZone;
using Entities::TriggerZoneActivator;

struct EdgeCase
{
    const char* Name;
    Engine::Vector3 Activator;
    bool Inside;
};

// A zone at (10, 20) whose rectangle starts 1 left and 2 below it and is 4 wide and 3 high: x from
// 9 to 13, y from 18 to 21.
TEST(TriggerZoneTest, CountsItsLowerEdgesInsideAndItsUpperEdgesOutside)
{
    // The first activator stands at a depth of 5 and still counts as inside, so z plays no part.
    const EdgeCase cases[]{
        {"on the left edge", {9.0f, 19.0f, 5.0f}, true},
        {"on the bottom edge", {10.0f, 18.0f, 0.0f}, true},
        {"on the bottom-left corner", {9.0f, 18.0f, 0.0f}, true},
        {"just inside the top-right corner", {12.99f, 20.99f, 0.0f}, true},
        {"on the right edge", {13.0f, 19.0f, 0.0f}, false},
        {"on the top edge", {10.0f, 21.0f, 0.0f}, false},
        {"left of the zone", {8.99f, 19.0f, 0.0f}, false},
    };
    Engine::Testing::HeadlessRuntime bed(Common::TypeModuleName, 0.5f);
    Engine::SceneObject& activator = bed.Runtime.GetSceneManager().CreateObject("activator");
    activator.AddComponent<TriggerZoneActivator>();
    Engine::SceneObject& object = bed.Runtime.GetSceneManager().CreateObject("zone");
    object.GetTransform().SetPosition({10.0f, 20.0f, 0.0f});
    TriggerZone& zone = object.AddComponent<TriggerZone>();
    zone.Rect = {-1.0f, -2.0f, 4.0f, 3.0f};
    // The cases share one zone and run in order, so the fifth also checks that a zone that was
    // active becomes inactive.
    for (const EdgeCase& test : cases)
    {
        SCOPED_TRACE(test.Name);
        activator.GetTransform().SetPosition(test.Activator);
        bed.Step();
        EXPECT_EQ(zone.IsActive(), test.Inside);
    }
    // The last activator was outside, so this holds a past entry and not the present state.
    EXPECT_TRUE(zone.WasActive());
}

// A camera zone with a follow mode over (0, 0) to (2, 2), injected from the level camera's scope,
// and the level's activator outside it.
class CameraZoneTest : public ::testing::Test
{
protected:
    CameraZoneTest()
    {
        // The activator is put outside before the zone exists, so each test starts with nothing
        // pushed.
        _activator.AddComponent<TriggerZoneActivator>();
        MoveActivator(Outside);
        _bed.Build();
        _zone = &AddZone();
    }

    // Rectangle and mode are set before injection. Zones made here share one mode object, so
    // IsPushed can't tell which of them pushed it.
    CameraZone& AddZone()
    {
        CameraZone& zone = _bed.Level.CreateChild("zone").AddComponent<CameraZone>();
        zone.Rect = {0.0f, 0.0f, 2.0f, 2.0f};
        zone.Mode = _mode;
        _bed.Scope->Inject(zone);
        return zone;
    }

    void MoveActivator(Engine::Vector3 position) { _activator.GetTransform().SetPosition(position); }
    // The zone's mode is on top of the level camera's stack and current.
    bool IsPushed() const
    {
        // The empty check must come first, as front() on an empty stack is undefined.
        return !_bed.Camera->GetStack().empty() && _bed.Camera->GetStack().front() == _mode &&
               _bed.Camera->GetCurrentMode() == _mode;
    }

    static constexpr Engine::Vector3 Inside{1.0f, 1.0f, 0.0f};
    static constexpr Engine::Vector3 Outside{5.0f, 1.0f, 0.0f};

    LevelCameraBed _bed;
    // Created under the bed's level, so it must stay declared after _bed.
    Engine::SceneObject& _activator = _bed.Level.CreateChild("activator");
    std::shared_ptr<Services::GameCameraModeFollow> _mode =
        std::make_shared<Services::GameCameraModeFollow>();
    CameraZone* _zone = nullptr;
};

TEST_F(CameraZoneTest, PushesItsModeOnEntryAndPopsItOnLeaving)
{
    _bed.Bed.Step();
    EXPECT_FALSE(IsPushed());
    MoveActivator(Inside);
    _bed.Bed.Step();
    EXPECT_TRUE(IsPushed());
    EXPECT_TRUE(_bed.Cameras.Follow->IsEnabled());
    MoveActivator(Outside);
    _bed.Bed.Step();
    EXPECT_TRUE(_bed.Camera->GetStack().empty());
    // With nothing left on the stack the camera falls back to its default mode.
    EXPECT_EQ(_bed.Camera->GetCurrentMode(), _bed.Cameras.Settings.DefaultMode);
    MoveActivator(Inside);
    _bed.Bed.Step();
    EXPECT_TRUE(IsPushed());
    // A second entry leaves one mode on the stack, so the first visit left nothing behind.
    EXPECT_EQ(_bed.Camera->GetStack().size(), 1u);
    // Switched off while active, the zone takes its mode off.
    _zone->GetSceneObject().SetActive(false);
    // Checked without stepping a frame: the pop happens as the object is switched off.
    EXPECT_TRUE(_bed.Camera->GetStack().empty());
    EXPECT_TRUE(_zone->WasActive());
}

struct TimeoutCase
{
    const char* Name;
    // The frame (of 0.5 s, from 1) after which the activator leaves; 0 for never.
    int LeavesAfter;
};

TEST_F(CameraZoneTest, ATimeoutZoneSwitchesOffForGoodThreeSecondsAfterItsFirstEntry)
{
    // The fixture's zone covers the same rectangle with the same mode. Left on, it would push that
    // mode as well and hide what the timeout zone does.
    _zone->GetSceneObject().SetActive(false);
    for (const TimeoutCase test : {TimeoutCase{"the activator stays inside", 0},
                                   TimeoutCase{"the activator leaves after a second", 2}})
    {
        SCOPED_TRACE(test.Name);
        CameraZone& zone = AddZone();
        zone.ActivateMode = CameraZone::EMode::Timeout;
        zone.Timeout = 3.0f;
        MoveActivator(Inside);
        // The frame of the entry counts: 3 - 6 x 0.5 is not yet below 0.
        for (int frame = 1; frame <= 6; ++frame)
        {
            _bed.Bed.Step();
            // With LeavesAfter at 2 the mode is on the stack in frames 1 and 2, the activator
            // moves out, and it is gone from frame 3. The object stays switched on to frame 6, so
            // the countdown goes on without the activator.
            EXPECT_EQ(IsPushed(), test.LeavesAfter == 0 || frame <= test.LeavesAfter) << frame;
            EXPECT_TRUE(zone.GetSceneObject().IsActiveSelf()) << frame;
            if (frame == test.LeavesAfter)
            {
                MoveActivator(Outside);
            }
        }
        // In the seventh frame 3 - 7 x 0.5 = -0.5 is below 0, and the zone's object switches off.
        _bed.Bed.Step();
        EXPECT_FALSE(zone.GetSceneObject().IsActiveSelf());
        EXPECT_TRUE(_bed.Camera->GetStack().empty());
        // Leaving and coming back would be a new entry for a live zone; here it must push nothing.
        MoveActivator(Outside);
        _bed.Bed.Step();
        MoveActivator(Inside);
        _bed.Bed.Step(2);
        EXPECT_TRUE(_bed.Camera->GetStack().empty());
    }
}

TEST(TriggerZoneActivatorTest, ALevelWithoutAnActivatorLogsItOnceAndItsZonesStayInactive)
{
    Engine::ScopedLogCapture log;
    LevelCameraBed bed;
    bed.Build();
    std::vector<CameraZone*> zones;
    for (const char* name : {"north", "south"})
    {
        CameraZone& zone = bed.Level.CreateChild(name).AddComponent<CameraZone>();
        // Reaches from -100 to 100 both ways, so it is the lack of an activator that keeps the
        // zone inactive and not a position outside it.
        zone.Rect = {-100.0f, -100.0f, 200.0f, 200.0f};
        zone.Mode = std::make_shared<Services::GameCameraModeFollow>();
        bed.Scope->Inject(zone);
        zones.push_back(&zone);
    }
    // Two zones over three frames give six chances to log the error, and one entry is expected.
    bed.Bed.Step(3);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 1);
    // Together with the total above, this shows that the one error is the expected one.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "no TriggerZoneActivator"), 1);
    for (const CameraZone* zone : zones)
    {
        EXPECT_FALSE(zone->IsActive());
    }
    EXPECT_TRUE(bed.Camera->GetStack().empty());
}

}  // namespace
}  // namespace Quorvane::Testing
