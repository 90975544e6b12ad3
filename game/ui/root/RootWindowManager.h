#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "framework/windows/WindowManager.h"
#include "game/ui/root/RootLayout.h"

namespace Quorvane::UI
{

// The window manager of the root scope: it opens the root layout's window templates under the
// layout's child "windows", injecting them from the root scope. Windows any scene may need (the
// dialogue, the download and loader windows, the input lock) are opened here.
class RootWindowManager final : public Core::UI::WindowManager
{
public:
    using Dependencies = Engine::DI::Deps<RootLayout, Engine::DI::IObjectResolver>;

    // Throws InvalidOperationException when the layout has no child "windows".
    RootWindowManager(std::shared_ptr<RootLayout> layout, Engine::DI::IObjectResolver& resolver);

    // A singleton of the scope, as itself and its interfaces. The scope must resolve RootLayout
    // (RootLayout::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);
};

}  // namespace Quorvane::UI
