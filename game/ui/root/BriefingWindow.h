#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/windows/UIBaseWindow.h"
#include "game/common/LevelReferences.h"
#include "game/ui/root/RootWindowManager.h"

namespace Quorvane::UI
{

// What closing the briefing window does besides closing it.
enum class EBriefingCloseAction : std::int32_t
{
    Close = 0,
    // Closing also loads the map.
    Home = 1,
};

// What the briefing window is opened with.
struct BriefingWindowArguments
{
    EBriefingCloseAction CloseAction = EBriefingCloseAction::Close;
    // The level to play.
    Quorvane::Common::LevelReference Level{};
    // Run after the window closed and before the level loads; none runs nothing.
    std::function<Engine::Task<void>()> PreLevelAction{};
};

// The window shown before a core level starts, a root window that outlives scene changes. It is
// opened only through ShowShortcut, from the map, the victory window and a failed level. This
// first version only keeps what it was opened with and the skin it was opened in: it shows no
// goals or boosters and has no play or close button.
class BriefingWindow final : public Core::UI::UIBaseWindow<BriefingWindowArguments>
{
public:
    using ECloseAction = EBriefingCloseAction;

    // The look of the window; it only chooses the template.
    enum class ESkin : std::int32_t
    {
        Normal = 0,
        // For levels at which no booster is unlocked yet.
        Short = 1,
    };

    static constexpr const char* NormalTemplateName = "briefing-window";
    static constexpr const char* ShortTemplateName = "briefing-window-short";

    // Opens the root template named after the skin ("briefing-window-short" for Short, else
    // "briefing-window") with `args` in `windows`; completes when the window is open. Throws
    // InvalidOperationException when the manager has no such template.
    static Engine::Task<Engine::Ref<BriefingWindow>> ShowShortcut(RootWindowManager& windows, ESkin skin,
                                                                  BriefingWindowArguments args);

    // The skin the window was opened in, told by the template it was made from.
    ESkin GetSkin() const;
};

}  // namespace Quorvane::UI
