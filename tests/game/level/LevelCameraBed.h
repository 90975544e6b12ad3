#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/platform/Application.h"
#include "engine/streams/Subject.h"
#include "framework/app-services/ScreenService.h"
#include "game/common/TypeModule.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/ICameraDragController.h"
#include "tests/game/level/LevelCameras.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{

// The level's drag controller as a script: it keeps the drag flag and counts the resets it is
// asked for; the test raises its streams.
class ScriptedDragController final : public Services::ICameraDragController
{
public:
    void SetDragEnabled(bool enabled) override { DragEnabled = enabled; }
    void StopDrag() override { ++StopDragCalls; }
    const Engine::IObservable<Engine::Unit>& OnStartDrag() const override { return StartDrag; }
    const Engine::IObservable<Engine::Vector2>& OnCameraDrag() const override { return CameraDrag; }
    const Engine::IObservable<Engine::Unit>& OnEndDrag() const override { return EndDrag; }

    bool DragEnabled = false;
    int StopDragCalls = 0;
    Engine::Subject<Engine::Unit> StartDrag;
    Engine::Subject<Engine::Vector2> CameraDrag;
    Engine::Subject<Engine::Unit> EndDrag;
};

// A level camera in a scope of its own, over a level object holding the main camera with its brain
// and the three virtual cameras, on a screen of the test's size; with the scripted drag controller
// unless the test leaves it out. Frames of 0.5 s unless the test says otherwise.
class LevelCameraBed
{
public:
    explicit LevelCameraBed(float frame = 0.5f) : Bed(Common::TypeModuleName, frame)
    {
        Cameras = AddLevelCameras(Level, true);
    }
    ~LevelCameraBed()
    {
        if (Scope != nullptr)
        {
            Scope->Dispose();
        }
    }

    // Builds the scope and starts the camera service in its default mode.
    Services::CoreGameCameraService& Build(bool withDragController = true)
    {
        Engine::DI::ContainerBuilder builder;
        builder.RegisterInstance(Application);
        Core::Services::ScreenService::Install(builder);
        if (withDragController)
        {
            builder.RegisterInstance(Drag).As<Services::ICameraDragController>();
        }
        Services::CoreGameCameraService::Install(builder, Cameras.Settings);
        Scope = builder.Build();
        Camera = Scope->Resolve<Services::CoreGameCameraService>();
        return *Camera;
    }

    Engine::Testing::HeadlessRuntime Bed;
    Engine::SceneObject& Level = Bed.Runtime.GetSceneManager().CreateObject("Level");
    LevelCameras Cameras;
    std::shared_ptr<Engine::Application> Application =
        std::make_shared<Engine::Application>(Bed.Runtime.GetLoop());
    std::shared_ptr<ScriptedDragController> Drag = std::make_shared<ScriptedDragController>();
    std::shared_ptr<Engine::DI::IObjectResolver> Scope;
    std::shared_ptr<Services::CoreGameCameraService> Camera;
};

}  // namespace Quorvane::Testing
