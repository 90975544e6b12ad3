/*
 * Counts rebuilds, made either directly or by a tick that finds the flag set.
 */
#include "game/ui/level/UIOutlineService.h"

namespace Quorvane::UI::CoreGame
{

void UIOutlineService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIOutlineService>().AsSelf();
}

// Leaves the flag alone: a rebuild scheduled earlier still runs on the next tick and counts again.
void UIOutlineService::RebuildImmediately()
{
    ++_rebuildCount;
}

void UIOutlineService::Tick()
{
    if (_shouldUpdateOutlines)
    {
        RebuildImmediately();
        _shouldUpdateOutlines = false;
    }
}

}  // namespace Quorvane::UI::CoreGame
