#pragma once

#include <exception>
#include <memory>
#include <string>

#include "bench/BenchDataFolder.h"
#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "game/start-up/GameApplication.h"
#include "game/start-up/GamePlatform.h"

namespace Bench
{

// A fresh player's game as the program runs it: headless, over `content` (the shipped content
// unless given), with a data folder of its own that goes with the session, after the game wrote
// its save at the end. Frames last 1/60 s.
class GameSession
{
public:
    static constexpr float FrameTime = 1.0f / 60.0f;
    // A fresh player reaches the first level within half a second of game time; this is a
    // generous bound past which the start is reported as failed.
    static constexpr int StartFrameLimit = 600;
    static constexpr const char* FirstLevelScene = "1";

    explicit GameSession(std::shared_ptr<Engine::Assets::IContentStorage> content =
                             std::make_shared<Engine::Assets::ContentFolder>(QUORVANE_CONTENT_DIR))
        : _platform(_runtime, _data.Path, std::move(content))
        , _game(_platform)
    {
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts the game and steps it until the first level is the active scene; false, with the
    // reason in `error`, when it does not get there.
    bool StartIntoFirstLevel(std::string& error)
    {
        Engine::Task<void> started = _game.Start();
        for (int frame = 0; frame < StartFrameLimit; ++frame)
        {
            Step();
            if (started.IsValid() && started.IsCompleted())
            {
                try
                {
                    started.GetResult();
                }
                catch (const std::exception& failure)
                {
                    error = std::string("the game could not start: ") + failure.what();
                    return false;
                }
                started = {};
            }
            if (_runtime.GetSceneManager().GetActiveScene().GetName() == FirstLevelScene)
            {
                return true;
            }
        }
        error = "the first level was not reached within " + std::to_string(StartFrameLimit) + " frames";
        return false;
    }

    void Step() { _runtime.Step(FrameTime); }

    Engine::Runtime& Runtime() { return _runtime; }

private:
    // Declared first, so that it goes last.
    DataFolder _data;
    Engine::Runtime _runtime;
    Quorvane::GamePlatform _platform;
    Quorvane::GameApplication _game;
};

}  // namespace Bench
