/*
 * Ends a state's run, whether the state is left or its scope ends.
 */
#include "game/level/GameStateBase.h"

namespace Quorvane::Services
{

void GameStateBase::Dispose()
{
    EndRun();
    CoreObject::Dispose();
}

void GameStateBase::EndRun()
{
    _run.Cancel();
    // A cancelled source stays cancelled, so the next run needs its own.
    _run = Engine::CancellationTokenSource();
    RunSubscriptions.Clear();
}

}  // namespace Quorvane::Services
