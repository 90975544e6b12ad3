#pragma once

#include <memory>

#include "engine/di/IInjectable.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::Core::UI
{

// Everything of a modal window that does not depend on its arguments (UIBaseWindow<TArgs> adds
// those). A window sits on the root object of a window template; a window manager clones the
// template inactive, sets the arguments, injects the clone and awaits Show.
//
// Parts, found at injection (UIBaseWindowConstruct) and kept as weak handles:
//   body           the first object named "window" in the window's hierarchy, inactive included;
//                  a template without one cannot be injected (InvalidOperationException)
//   canvas groups  on the body (the body's opacity) and on the window's own object (the whole
//                  window's opacity), added where missing
//   blur material  the first image material with a float "_BlurPower" among the images of the
//                  window's hierarchy that are active below the window's root (the root's own
//                  flag does not count, since windows are injected while still inactive); the
//                  window replaces it on its image with a copy of its own, so stacked windows
//                  never blur one shared material. None: every blur step is skipped.
//
// Show, Hide and HideAndDestroy run through Run, and every tween is bound to its token with
// immediate cancellation: when the window is destroyed mid-animation the tween stops where it
// stands and the await ends normally, so Show and Hide still complete. Main thread only; awaits
// resume on the frame loop.
class UIWindowBase : public CoreComponent, public Engine::DI::IInjectable
{
public:
    static constexpr const char* BodyName = "window";
    static constexpr const char* BlurPowerProperty = "_BlurPower";
    static constexpr float BlurPower = 5.0f;
    static constexpr float OpenDuration = 0.5f;
    static constexpr float PunchDuration = 0.25f;
    static constexpr float PunchStrength = 0.1f;
    static constexpr float CloseDuration = 0.2f;
    static constexpr float ClosedScale = 0.5f;

    UIWindowBase() = default;

    // Subclasses override, call this first, then their own <Type>Construct through CallConstruct.
    void Inject(Engine::DI::IObjectResolver& resolver) override;

    // Switches the opening and the closing animations on or off; on from construction.
    void SetOpenCloseAnimated(bool isOpenCloseAnimated) { _isOpenCloseAnimated = isOpenCloseAnimated; }

    // Activates the window and opens it: blur to 5 over 0.5 s (not awaited), then GetDataTask, then
    // the body fades in over 0.5 s while its scale punches by 0.1 for 0.25 s. Completes when the
    // window is fully open, or at once after a destruction cut the animation short. An error from
    // GetDataTask ends Show with it, leaving the window active with a transparent body (the window
    // manager that opened it then destroys it). No guard: a second call runs the steps again.
    virtual Engine::Task<void> Show();
    // Awaited by Show before the body fades in; the base has nothing to load.
    virtual Engine::Task<void> GetDataTask();
    // Fades the whole window out over 0.2 s while the body shrinks to 0.5 and the blur goes to 0,
    // then deactivates the window (it is not destroyed).
    virtual Engine::Task<void> Hide();

    // Once only: Hide, then destroy the window's object. Every later call returns a completed task
    // at once, without waiting for the first close.
    Engine::Task<void> HideAndDestroy();
    // True from the first HideAndDestroy on.
    bool IsHiding() const { return _isHidingAndDestroying; }
    // Completes at the first update-phase check after the window's object was destroyed (also
    // when it already was at the call). It cannot be cancelled.
    Engine::Task<void> WaitUntilDestroy();

protected:
    void UIBaseWindowConstruct();

    // The blur material this window animates (its own instance), or null.
    const std::shared_ptr<Engine::Material>& GetBlurMaterial() const { return _blurMaterial; }
    Engine::SceneObject* GetBody() const { return _window.Get(); }

private:
    Engine::Task<void> Open(Engine::CancellationToken token);
    Engine::Task<void> Close(Engine::CancellationToken token);
    static Engine::Task<void> WaitUntilCanceled(Engine::CancellationToken token);
    std::shared_ptr<Engine::Material> FindAndInstanceBlurMaterial();

    std::shared_ptr<Engine::Material> _blurMaterial;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    bool _isHidingAndDestroying = false;
    Engine::Ref<Engine::SceneObject> _window;
    Engine::Ref<Engine::UI::CanvasGroup> _windowCanvasGroup;
    bool _isOpenCloseAnimated = true;
};

}  // namespace Quorvane::Core::UI
