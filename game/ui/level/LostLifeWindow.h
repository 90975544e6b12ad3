#pragma once

#include <functional>

#include "engine/di/EntryPoints.h"
#include "framework/windows/UIBaseWindow.h"

namespace Quorvane::UI::CoreGame
{

// The short scene that takes a life when a level is lost or left; its argument is the follow-up
// to run when it is done. It has no buttons and does not close itself: the follow-up loads another
// scene or opens a root window above it. This first version takes no life: it runs the follow-up
// 2.2 s of frame time after it was opened, the length of the scene it stands for, unless the
// window is gone by then.
class LostLifeWindow final : public Core::UI::UIBaseWindow<std::function<void()>>,
                             public Engine::DI::IInitializable
{
public:
    // The seconds of frame time from the opening to the follow-up.
    static constexpr float Duration = 2.2f;

    // Starts the wait for the follow-up without awaiting it.
    void Initialize() override;
};

}  // namespace Quorvane::UI::CoreGame
