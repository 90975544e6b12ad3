#pragma once

#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::UI::Common
{

// Fades a panel in and out through the canvas group of its object (added when missing). Shown, it
// is opaque and takes the pointer; hidden, it is transparent and lets every tap through to what
// lies below. It starts hidden once injected.
class UIFader : public Core::CoreComponent, public Engine::DI::IInjectable
{
public:
    static constexpr float FadeDuration = 0.15f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Takes the canvas group and hides the panel at once.
    void UIFaderConstruct();

    // Shown (opaque, blocking and interactable) or hidden (transparent and click-through), at once.
    void Toggle(bool visible);

    // Blocks input at once and fades from transparent to opaque. Cancelling `token` stops the fade
    // where it stands; the task still ends normally.
    Engine::Task<void> FadeIn(Engine::CancellationToken token);
    // Lets input through at once, fades to transparent, then hides (also when `token` stopped the
    // fade early).
    Engine::Task<void> FadeOut(Engine::CancellationToken token);

private:
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
};

}  // namespace Quorvane::UI::Common
