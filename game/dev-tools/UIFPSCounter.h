#pragma once

#include <memory>

#include "engine/content/ContentModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "game/dev-tools/FrameRateCounter.h"

namespace Quorvane::UI
{

// The template of the on-screen frame-rate counter, as the root scope binds it.
struct FPSCounterTemplate
{
    std::shared_ptr<const Engine::Content::Template> Template;
};

// Switches the developer tools' frame-rate counter on and off. The counter is made from its
// template the first time it is switched on and is kept across scene loads from then on; it is
// never destroyed, switching off only disables it. Main thread only.
class UIFPSCounter final
{
public:
    using Dependencies = Engine::DI::Deps<FPSCounterTemplate>;

    explicit UIFPSCounter(const FPSCounterTemplate& counterTemplate);

    // A singleton of the scope with `counterTemplate` bound, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder, FPSCounterTemplate counterTemplate);

    // Switching off before any counter exists does nothing. Otherwise the counter (made now when
    // there is none) counts and shows when `enabled`, and is disabled when not. Making it throws
    // InvalidOperationException when there is no template or the template carries no
    // FrameRateCounter (nothing is left behind then).
    void Toggle(bool enabled);
    bool IsEnabled() const { return _enabled; }

    // The counter, once made (and while the scene has not taken it).
    Engine::Ref<FrameRateCounter> GetCounter() const { return _counter; }

private:
    FrameRateCounter& CreateCounter();

    std::shared_ptr<const Engine::Content::Template> _template;
    bool _enabled = false;
    Engine::Ref<FrameRateCounter> _counter;
};

}  // namespace Quorvane::UI
