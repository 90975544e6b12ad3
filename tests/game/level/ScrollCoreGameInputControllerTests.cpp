#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/input/PointerDevice.h"
#include "engine/platform/Application.h"
#include "engine/scene/Ref.h"
#include "engine/streams/CompositeDisposable.h"
#include "framework/app-services/IRaycastService.h"
#include "framework/app-services/ScreenService.h"
#include "game/common/TypeModule.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/IInputProcessor.h"
#include "game/level/MouseInputService.h"
#include "game/level/ScrollCoreGameInputController.h"
#include "tests/game/level/LevelCameras.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{
namespace
{

using Services::ScrollCoreGameInputController;

// Every point of the screen shows the world object `Under`, or nothing.
class OneObjectRaycast final : public Core::Services::IRaycastService
{
public:
    Engine::SceneObject* CastUI(Engine::Vector2) const override { return nullptr; }
    Engine::SceneObject* CastObject(Engine::Vector2) const override { return Under.Get(); }

    Engine::Ref<Engine::SceneObject> Under;
};

// Writes down each call: "Action stone", "Action none", "Select stone", "Deselect".
class RecordingProcessor final : public Services::IInputProcessor
{
public:
    void ProcessSelection(Engine::SceneObject& target) override
    {
        Calls.push_back("Select " + target.GetName());
    }
    void ProcessDeselection() override { Calls.push_back("Deselect"); }
    void ProcessAction(const Engine::Vector3& worldPoint, Engine::SceneObject* target) override
    {
        Calls.push_back("Action " + (target != nullptr ? target->GetName() : std::string("none")));
        Points.push_back(worldPoint);
    }

    std::vector<std::string> Calls;
    std::vector<Engine::Vector3> Points;
};

// The drag controller of a level over the real pointer input and level camera, on a 1920 x 1080
// screen whose main camera sees 10 world units in height; the processor records, the test feeds
// the pointer. Frames of 0.25 s.
class ScrollCoreGameInputControllerTest : public ::testing::Test
{
protected:
    ScrollCoreGameInputControllerTest()
    {
        _cameras = AddLevelCameras(_level);
        _raycast->Under = &_level.CreateChild("stone");
        Engine::DI::ContainerBuilder builder;
        builder.RegisterInstance(_application);
        Core::Services::ScreenService::Install(builder);
        Services::MouseInputService::Install(builder, {}, false);
        builder.RegisterInstance(_raycast).As<Core::Services::IRaycastService>();
        builder.RegisterInstance(_processor).As<Services::IInputProcessor>();
        Services::CoreGameCameraService::Install(builder, _cameras.Settings);
        ScrollCoreGameInputController::Install(builder);
        _scope = builder.Build();
        _controller = _scope->Resolve<ScrollCoreGameInputController>();
        _events.Add(_controller->OnStartDrag().Subscribe([this](const Engine::Unit&)
                                                         { _heard.push_back("StartDrag"); }));
        _events.Add(
            _controller->OnEndDrag().Subscribe([this](const Engine::Unit&) { _heard.push_back("EndDrag"); }));
        _events.Add(_controller->OnCameraDrag().Subscribe([this](const Engine::Vector2& delta)
                                                          { _drags.push_back(delta); }));
    }
    ~ScrollCoreGameInputControllerTest() override { _scope->Dispose(); }

    Engine::PointerDevice& Pointer() { return _bed.Runtime.GetPointer(); }
    // Runs one frame; what the processor and the drag streams heard in it.
    std::vector<std::string> Frame()
    {
        _bed.Step();
        std::vector<std::string> heard = std::move(_processor->Calls);
        heard.insert(heard.end(), _heard.begin(), _heard.end());
        _processor->Calls.clear();
        _heard.clear();
        return heard;
    }

    Engine::Testing::HeadlessRuntime _bed{Common::TypeModuleName, 0.25f};
    Engine::SceneObject& _level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    LevelCameras _cameras;
    std::shared_ptr<Engine::Application> _application =
        std::make_shared<Engine::Application>(_bed.Runtime.GetLoop());
    std::shared_ptr<OneObjectRaycast> _raycast = std::make_shared<OneObjectRaycast>();
    std::shared_ptr<RecordingProcessor> _processor = std::make_shared<RecordingProcessor>();
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<ScrollCoreGameInputController> _controller;
    Engine::CompositeDisposable _events;
    std::vector<std::string> _heard;
    std::vector<Engine::Vector2> _drags;
};

using Heard = std::vector<std::string>;

// Frame by frame: what a press, its moves and its release become, with drag off and on.
TEST_F(ScrollCoreGameInputControllerTest, TellsTapsFromDragsFrameByFrame)
{
    struct Row
    {
        const char* Step;
        bool DragEnabled;
        std::function<void(Engine::PointerDevice&)> Feed;
        Heard Expected;
    };
    const Engine::Vector2 at{960.0f, 540.0f};
    const Row rows[] = {
        // Drag off (the single-screen camera): a press is a tap at once, handled in the next frame.
        {"press, drag off", false, [&](auto& p) { p.Press(at); }, {"Select stone"}},
        {"the frame after the press",
         false,
         [](auto& p) {
             p.MoveTo({1500.0f, 540.0f});
         },
         {"Action stone"}},
        {"moving on, held",
         false,
         [](auto& p) {
             p.MoveTo({100.0f, 540.0f});
         },
         {}},
        {"release", false, [](auto& p) { p.Release(); }, {}},
        // Drag on: the press waits for its release, then taps in the frame after.
        {"press, drag on", true, [&](auto& p) { p.Press(at); }, {}},
        {"held within 20 px",
         true,
         [&](auto& p) {
             p.MoveTo({at.X + 20.0f, at.Y - 20.0f});
         },
         {}},
        {"release", true, [](auto& p) { p.Release(); }, {}},
        {"the frame after the release", true, nullptr, {"Action stone"}},
        // Moved more than 20 px: a drag, ended by the release without a tap.
        {"press again", true, [&](auto& p) { p.Press(at); }, {}},
        {"moved 21 px",
         true,
         [&](auto& p) {
             p.MoveTo({at.X, at.Y + 21.0f});
         },
         {"StartDrag"}},
        {"dragging",
         true,
         [&](auto& p) {
             p.MoveTo({at.X, at.Y + 40.0f});
         },
         {}},
        {"release ends the drag", true, [](auto& p) { p.Release(); }, {"EndDrag"}},
        {"no tap follows", true, nullptr, {}},
        // Held still: the press's own frame counts, and the fifth frame of 0.25 s takes the
        // second below zero.
        {"press and hold, 0.75 s left", true, [&](auto& p) { p.Press(at); }, {}},
        {"0.5 s left", true, nullptr, {}},
        {"0.25 s left", true, nullptr, {}},
        {"0 s left", true, nullptr, {}},
        {"below zero", true, nullptr, {"StartDrag"}},
        {"release", true, [](auto& p) { p.Release(); }, {"EndDrag"}},
    };
    for (const Row& row : rows)
    {
        _controller->SetDragEnabled(row.DragEnabled);
        if (row.Feed)
        {
            row.Feed(Pointer());
        }
        EXPECT_EQ(Frame(), row.Expected) << row.Step;
    }
}

TEST_F(ScrollCoreGameInputControllerTest, ATapIsProcessedAtThePointerOfItsFrameWithTheObjectOfThePress)
{
    Pointer().Press({960.0f, 540.0f});
    Frame();
    _raycast->Under = nullptr;
    Pointer().MoveTo({1920.0f, 1080.0f});
    EXPECT_EQ(Frame(), (Heard{"Deselect", "Action stone"}));
    ASSERT_EQ(_processor->Points.size(), 1u);
    // The main camera at (0, 0, -10) sees 10 units in height on a 16:9 screen.
    EXPECT_NEAR(_processor->Points[0].X, 10.0f * 16.0f / 9.0f / 2.0f, 1e-4f);
    EXPECT_NEAR(_processor->Points[0].Y, 5.0f, 1e-4f);
}

TEST_F(ScrollCoreGameInputControllerTest, StopDragForgetsThePressInProgress)
{
    _controller->SetDragEnabled(true);
    Pointer().Press({960.0f, 540.0f});
    Frame();
    Pointer().MoveTo({960.0f, 600.0f});
    EXPECT_EQ(Frame(), (Heard{"StartDrag"}));
    _controller->StopDrag();
    EXPECT_TRUE(std::holds_alternative<Services::InputStateEmpty>(_controller->GetInputState()));
    Pointer().MoveTo({960.0f, 700.0f});
    EXPECT_EQ(Frame(), Heard{});
    EXPECT_TRUE(_drags.empty());
    // The button reads released: the next press taps again.
    Pointer().Release();
    Frame();
    Pointer().Press({960.0f, 540.0f});
    Pointer().Release();
    Frame();
    EXPECT_EQ(Frame(), (Heard{"Action stone"}));
}

// The world follows the finger: a drag of the finger to the right moves the view left by the same
// world distance, until the view's left edge meets the world's at x = -20.
TEST_F(ScrollCoreGameInputControllerTest, TheViewFollowsTheFingerAndStopsAtTheLeftBound)
{
    const float height = 10.0f;
    const float width = 1920.0f / 1080.0f * height;
    _controller->SetDragEnabled(true);
    Pointer().Press({960.0f, 540.0f});
    Frame();
    Pointer().MoveTo({1152.0f, 432.0f});
    EXPECT_EQ(Frame(), (Heard{"StartDrag"}));
    // The drag moves the view from the frame after its start.
    EXPECT_TRUE(_drags.empty());
    Frame();
    ASSERT_EQ(_drags.size(), 1u);
    EXPECT_NEAR(_drags[0].X, -192.0f * width / 1920.0f, 1e-4f);
    EXPECT_NEAR(_drags[0].Y, 108.0f * height / 1080.0f, 1e-4f);

    for (const float x : {6000.0f, 9000.0f})
    {
        _drags.clear();
        Pointer().MoveTo({x, 540.0f});
        Frame();
        ASSERT_EQ(_drags.size(), 1u);
        // The main camera has not moved (no virtual camera follows the drag here).
        EXPECT_NEAR(_drags[0].X, width / 2.0f - 20.0f, 1e-4f) << x;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
