#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>

#include "bench/BenchDataFolder.h"
#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "game/start-up/GameApplication.h"
#include "game/start-up/GamePlatform.h"

namespace
{

constexpr float FrameTime = 1.0f / 60.0f;
// The short run: about eight minutes of play; the long run is eight times as long.
constexpr int ShortRunFrames = 30000;
constexpr int LongRunFrames = 8 * ShortRunFrames;
// A fresh player reaches the first level within half a second of game time; this is a generous
// bound past which the run is reported as failed.
constexpr int StartFrameLimit = 600;
constexpr const char* FirstLevelScene = "1";

// A fresh player's game as the program runs it: headless, over the shipped content, with a data
// folder of its own that goes with the session, after the game wrote its save at the end.
class GameSession
{
public:
    GameSession()
        : _platform(_runtime, _data.Path,
                    std::make_shared<Engine::Assets::ContentFolder>(QUORVANE_CONTENT_DIR))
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

private:
    // Declared first, so that it goes last.
    Bench::DataFolder _data;
    Engine::Runtime _runtime;
    Quorvane::GamePlatform _platform;
    Quorvane::GameApplication _game;
};

// One frame of the first level of a fresh player's game, as the program runs it. Every iteration
// is one frame, all in one game: the time per iteration is the cost of a frame averaged over the
// run, so a cost that grows with the length of the run shows as a long run slower than a short one.
void BM_GameRunFirstLevel(benchmark::State& state)
{
    GameSession session;
    if (std::string error; !session.StartIntoFirstLevel(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        session.Step();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_GameRunFirstLevel)->Iterations(ShortRunFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameRunFirstLevel)->Iterations(LongRunFrames)->Unit(benchmark::kMicrosecond);
// The long run's cost per frame within 10% of the short run's: no cost grows with the run.
QUORVANE_BENCH_RATIO(GameRunFirstLevel, "BM_GameRunFirstLevel/iterations:" + std::to_string(LongRunFrames),
                     "BM_GameRunFirstLevel/iterations:" + std::to_string(ShortRunFrames), 1.10);
