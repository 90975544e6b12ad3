/*
 * Opens the briefing window from one of two templates and later reads the skin back from the scene
 * object's name, so no skin is stored.
 */
#include "game/ui/root/BriefingWindow.h"

#include <utility>

namespace Quorvane::UI
{

Engine::Task<Engine::Ref<BriefingWindow>> BriefingWindow::ShowShortcut(RootWindowManager& windows, ESkin skin,
                                                                       BriefingWindowArguments args)
{
    return windows.Show<BriefingWindow>(skin == ESkin::Short ? ShortTemplateName : NormalTemplateName,
                                        std::move(args));
}

BriefingWindow::ESkin BriefingWindow::GetSkin() const
{
    // Every name but the short template's counts as Normal.
    return GetSceneObject().GetName() == ShortTemplateName ? ESkin::Short : ESkin::Normal;
}

}  // namespace Quorvane::UI
