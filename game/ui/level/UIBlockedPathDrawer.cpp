/*
 * Stores its own copy of each path search result in the bounded list that GetPaths exposes,
 * without inspecting it.
 */
#include "game/ui/level/UIBlockedPathDrawer.h"

namespace Quorvane::UI::CoreGame
{

void UIBlockedPathDrawer::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIBlockedPathDrawer>().AsSelf();
}

void UIBlockedPathDrawer::DrawPath(const Services::WayPointsPathSearchResult& result)
{
    _paths.Add(result);
}

}  // namespace Quorvane::UI::CoreGame
