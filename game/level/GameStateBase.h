#pragma once

#include <utility>

#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/Cancellation.h"
#include "framework/core/CoreObject.h"
#include "game/level/GameStateManager.h"

namespace Quorvane::Services
{

// What every level state object shares: one run from its OnStart to its OnFinish. A run's
// asynchronous steps take RunToken, which OnFinish (through EndRun) and the end of the level scope
// cancel, so a continuation that comes back after the state was left does nothing: each step
// checks IsRunEnded after every await. A run's subscriptions go into its bag, released by EndRun.
// One instance per level scope, made by the container; main thread only.
class GameStateBase : public Core::CoreObject, public GameStateManager::IGameState
{
public:
    // Nothing happens on a frame of any level state.
    void OnUpdate(GameStateManager& /*manager*/) override {}

    // Ends the current run, then the state's scope life.
    void Dispose() override;

protected:
    // Cancels the run's token, makes a fresh one for the next run and releases the run's bag.
    void EndRun();

    // The token of the current run; cancelled by EndRun and by the scope's end.
    Engine::CancellationToken RunToken() const { return _run.Token(); }
    // Whether `token`'s run was ended (left, or the scope ended).
    static bool IsRunEnded(const Engine::CancellationToken& token) { return token.IsCancellationRequested(); }

    // Starts `work` as the state's own coroutine for the current run, without awaiting it.
    template <class Work>
    void StartRun(Work work)
    {
        Run(std::move(work), RunToken()).Forget();
    }

    // The subscriptions of the current run.
    Engine::CompositeDisposable RunSubscriptions;

private:
    Engine::CancellationTokenSource _run;
};

}  // namespace Quorvane::Services
