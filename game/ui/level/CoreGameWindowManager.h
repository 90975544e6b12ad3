#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "framework/windows/WindowManager.h"
#include "game/ui/level/GameLayout.h"

namespace Quorvane::UI::CoreGame
{

// The window manager of a core level: it opens the level layout's window templates (Windows)
// under the layout's child "windows", injecting them from the level scope. The level's own
// windows (victory, extra time, lost life, pause, the booster animation) open here; windows that
// must outlive the level go through the root window manager. Disposed with the level scope; the
// windows it opened go with the scene.
class CoreGameWindowManager final : public Core::UI::WindowManager
{
public:
    using Dependencies = Engine::DI::Deps<GameLayout, Engine::DI::IObjectResolver>;

    // Throws InvalidOperationException when the layout has no child "windows".
    CoreGameWindowManager(std::shared_ptr<GameLayout> layout, Engine::DI::IObjectResolver& resolver);

    // A singleton of the level scope, as itself. The scope must resolve GameLayout
    // (GameLayout::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);
};

}  // namespace Quorvane::UI::CoreGame
