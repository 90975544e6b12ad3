#pragma once

#include <memory>

#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "game/start-up/GamePlatform.h"
#include "game/start-up/scopes/RootScope.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{

// The game's platform over the shipped content and a fresh persistent folder, with its asset
// system initialised: what main has before it builds the root scope.
struct GameBed
{
    static constexpr float Frame = 1.0f / 60.0f;

    Engine::Testing::TempFolder Folder;
    Engine::Runtime Runtime;
    GamePlatform Platform{Runtime, Folder.Path(),
                          std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath())};

    GameBed()
    {
        Engine::Task<void> ready = Platform.Assets().Initialize();
        Step();
        ready.GetResult();
    }

    void Step(int frames = 1) { Runtime.Step(Frame, frames); }

    // Steps frames until `done` holds, at most `limit` of them; whether it holds.
    template <class Predicate>
    bool StepUntil(Predicate done, int limit = 120)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
        {
            Step();
        }
        return done();
    }

    // A root scope on a new object kept across scene loads, with no authored fields.
    Scopes::RootScope& MakeBareRoot()
    {
        Engine::SceneManager& scenes = Runtime.GetSceneManager();
        Engine::SceneObject& object = scenes.CreateObject("RootScope");
        scenes.KeepAcrossSceneLoads(object);
        return object.AddComponent<Scopes::RootScope>();
    }
};

}  // namespace Quorvane::Testing
