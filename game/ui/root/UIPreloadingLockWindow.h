#pragma once

#include "engine/streams/Observable.h"
#include "engine/tasks/Task.h"
#include "framework/windows/UIBaseWindow.h"

namespace Quorvane::UI
{

// A window without arguments that only blocks input behind it while something loads (an event
// window's template, say). It appears and disappears at once: no blur, fade or scale.
class UIPreloadingLockWindow final : public Core::UI::UIBaseWindow<Engine::Unit>
{
public:
    // Activates the window and makes it fully opaque; already completed.
    Engine::Task<void> Show() override;
    // Deactivates the window; already completed.
    Engine::Task<void> Hide() override;
};

}  // namespace Quorvane::UI
