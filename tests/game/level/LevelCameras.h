#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/GameCameraMode.h"

namespace Quorvane::Testing
{

// A level's cameras under `parent`: the main camera (unless the scene has one already), carrying the
// camera brain when `withBrain`, and the three virtual cameras, all at z -10 looking at the level's
// plane; `Settings` names them, with a single-screen default mode.
struct LevelCameras
{
    Engine::Camera* Main = nullptr;
    Engine::VirtualCamera* SingleScreen = nullptr;
    Engine::VirtualCamera* Follow = nullptr;
    Engine::VirtualCamera* Spotlight = nullptr;
    Services::CoreGameCameraService::Settings Settings;
};

inline LevelCameras AddLevelCameras(Engine::SceneObject& parent, bool withBrain = false)
{
    LevelCameras cameras;
    cameras.Main = Engine::Camera::Main(parent.GetSceneManager());
    if (cameras.Main == nullptr)
    {
        Engine::SceneObject& main = parent.CreateChild("Main Camera");
        main.SetTag("MainCamera");
        main.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cameras.Main = &main.AddComponent<Engine::Camera>();
    }
    if (withBrain)
    {
        cameras.Main->GetSceneObject().AddComponent<Engine::CameraBrain>();
    }
    Engine::SceneObject& holder = parent.CreateChild("Cameras");
    const auto add = [&holder](const char* name)
    {
        Engine::SceneObject& object = holder.CreateChild(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        return &object.AddComponent<Engine::VirtualCamera>();
    };
    cameras.SingleScreen = add("SingleScreen");
    cameras.Follow = add("Follow");
    cameras.Spotlight = add("Spotlight");
    cameras.Settings.SingleScreenCamera = cameras.SingleScreen;
    cameras.Settings.FollowCamera = cameras.Follow;
    cameras.Settings.SpotlightCamera = cameras.Spotlight;
    cameras.Settings.DefaultMode = std::make_shared<Services::GameCameraModeSingleScreen>();
    return cameras;
}

}  // namespace Quorvane::Testing
