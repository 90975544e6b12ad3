#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "game/common/LevelReferences.h"
#include "game/entities/ObjectService.h"
#include "game/level/GameStateManager.h"
#include "game/level/GoalService.h"
#include "game/level/ITaskTarget.h"
#include "game/level/TimeService.h"
#include "game/save/GameSaveService.h"
#include "game/scopes/GameplayScope.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/VictoryWindow.h"
#include "tests/game/content/LevelScript.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{

// A player's game on a data folder, started as the program starts it and stepped through the
// loader and home into the level the start routes to, until that level is built. Each run of the
// program on one folder is one ForestRun; the folder outlives them.
class ForestRun
{
public:
    using EGameState = Services::GameStateManager::EGameState;

    // Throws std::runtime_error when no level is built within `limit` frames.
    explicit ForestRun(const std::string& folder,
                       std::shared_ptr<Engine::Assets::IContentStorage> content = nullptr, int limit = 900)
        : Bed(folder, std::move(content))
    {
        Level = Bed.StepUntilLevelBuilt(limit);
        if (Level == nullptr)
        {
            throw std::runtime_error("The start reached no level");
        }
        Player.emplace(Bed, *Level);
        States = Resolve<Services::GameStateManager>();
    }

    template <class T>
    std::shared_ptr<T> Resolve() const
    {
        return Level->Resolver()->template Resolve<T>();
    }

    // The task target on the level's object named `name`; throws std::invalid_argument when there
    // is none.
    Services::ITaskTarget& Target(std::string_view name) const
    {
        for (Services::ITaskTarget* target : Resolve<Entities::ObjectService>()->GetAllTaskTargets())
        {
            if (target->GetSceneObject().GetName() == name)
            {
                return *target;
            }
        }
        throw std::invalid_argument("The level has no task target " + std::string(name));
    }

    // Steps until the level waits for its first touch; whether it does within `limit` frames.
    bool StepUntilWaiting(int limit = 600)
    {
        return Bed.StepUntil([&] { return States->GetState() == EGameState::Waiting; }, limit);
    }

    // Steps until the victory window is open, at most `limit` frames; the stars it was opened
    // with, or -1 when it was not opened.
    int StepUntilVictory(int limit)
    {
        const auto windows = Resolve<UI::CoreGame::CoreGameWindowManager>();
        const auto open = [&] { return windows->TryGetWindow<UI::CoreGame::VictoryWindow>().Get(); };
        Bed.StepUntil([&] { return open() != nullptr; }, limit);
        return open() != nullptr ? open()->Args.Stars : -1;
    }

    // The seconds of play the level clock counted.
    float PlaySeconds() const { return Resolve<Services::TimeService>()->GetDevTime(); }

    // The frames the program has run.
    std::int64_t Frame() { return Bed.Runtime.GetLoop().Time().FrameCount; }

    // Ends the program the way a player's quit does: every scope is disposed and the save written.
    void Quit() { Bed.Runtime.Shutdown(); }

    // The captured lines at Error level, one message each.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const auto& entry : Log->Entries())
        {
            if (entry.Level == Engine::ELogLevel::Error)
            {
                errors.push_back(entry.Message);
            }
        }
        return errors;
    }

    // Writes, on `folder`, the save of a player who won the first `passed` forest levels with 3
    // stars: a run of the program that only builds its root scope and quits.
    static void WritePassedLevels(const std::string& folder, int passed)
    {
        GameBed bed(folder);
        const auto saves = bed.BuildRoot().Resolver()->Resolve<Services::GameSaveService>();
        if (!bed.StepUntil([&] { return saves->IsInitialized(); }))
        {
            throw std::runtime_error("The save was not read");
        }
        Common::SaveObject& save = saves->GetSaveObjectAndModifySync();
        for (int scene = 1; scene <= passed; ++scene)
        {
            save.LevelData.LevelWon(Common::LevelReference::From("forest", scene, scene - 1), 60, 3, false);
        }
        bed.Runtime.Shutdown();
    }

    Engine::ScopedLogCapture Log;
    GameBed Bed;
    Engine::Task<void> Started = Bed.App.Start();
    Scopes::GameplayScope* Level = nullptr;
    std::shared_ptr<Services::GameStateManager> States;
    std::optional<LevelScriptPlayer> Player;
};

}  // namespace Quorvane::Testing
