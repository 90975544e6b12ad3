/*
 * Finds a window's parts at injection and animates them as it opens and closes. Opening fades the
 * body's canvas group, while closing fades the root's, so the two alphas are set to known values
 * before each animation. Open and Close are coroutines bound to the token Run hands them, and they
 * check IsDestroyed after an await before touching the scene again. UIBaseWindowConstruct has to
 * run before either, since they use the handles it stores.
 */
#include "framework/windows/UIWindowBase.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tweens/ComponentTweens.h"
#include "engine/tweens/PunchShakeTweens.h"
#include "engine/tweens/TransformTweens.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/extensions/TweenTaskExtensions.h"

namespace Quorvane::Core::UI
{

using Extensions::SceneObjectExtensions;
using Extensions::TweenTaskExtensions;

namespace
{

// The first image of `object` and the subtree below it whose material has the blur property;
// children inactive by their own flag are skipped with their subtrees, `object`'s flag is not read.
Engine::UI::Image* FindBlurImage(const Engine::SceneObject& object)
{
    // The object's own images are tried before its children, so the search is depth-first and the
    // match nearest the root on a branch wins.
    for (Engine::UI::Image* image : object.GetComponents<Engine::UI::Image>())
    {
        const auto& material = image->GetMaterial();
        if (material != nullptr && material->HasFloat(UIWindowBase::BlurPowerProperty))
        {
            return image;
        }
    }
    for (Engine::SceneObject* child : object.GetChildren())
    {
        if (!child->IsActiveSelf())
        {
            continue;
        }
        if (Engine::UI::Image* found = FindBlurImage(*child))
        {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void UIWindowBase::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &UIWindowBase::UIBaseWindowConstruct);
}

void UIWindowBase::UIBaseWindowConstruct()
{
    Engine::SceneObject& root = GetSceneObject();
    Engine::SceneObject* body = SceneObjectExtensions::Q1(root, BodyName);
    // Checked before anything is changed, so a template without a body fails with no canvas group
    // added and no material replaced.
    if (body == nullptr)
    {
        throw Engine::InvalidOperationException("The window has no body object named \"window\"");
    }
    _window = body;
    _windowCanvasGroup = &SceneObjectExtensions::GetOrAddComponent<Engine::UI::CanvasGroup>(*body);
    _canvasGroup = &SceneObjectExtensions::GetOrAddComponent<Engine::UI::CanvasGroup>(root);
    _blurMaterial = FindAndInstanceBlurMaterial();
}

std::shared_ptr<Engine::Material> UIWindowBase::FindAndInstanceBlurMaterial()
{
    Engine::UI::Image* image = FindBlurImage(GetSceneObject());
    if (image == nullptr)
    {
        return nullptr;
    }
    // The template's material is shared by every clone of it; blurring it in place would make
    // stacked windows fight over one value.
    auto own = std::make_shared<Engine::Material>(*image->GetMaterial());
    // The image and the window now share this one copy, so a value set through _blurMaterial shows
    // on the image.
    image->SetMaterial(own);
    return own;
}

Engine::Task<void> UIWindowBase::Show()
{
    return Run([this](Engine::CancellationToken token) { return Open(token); });
}

Engine::Task<void> UIWindowBase::Open(Engine::CancellationToken token)
{
    GetSceneObject().SetActive(true);
    // The body stays invisible while the data loads. The root's alpha goes back to 1 because an
    // earlier animated Close leaves it at 0.
    _windowCanvasGroup->SetAlpha(0.0f);
    _canvasGroup->SetAlpha(1.0f);
    if (_blurMaterial != nullptr)
    {
        if (_isOpenCloseAnimated)
        {
            // Not awaited, so the blur grows while GetDataTask is still loading; the token still
            // stops it if the window is destroyed.
            TweenTaskExtensions::ToTaskWithImmediateCancel(
                Engine::Tweens::DoFloat(_blurMaterial, BlurPowerProperty, BlurPower, OpenDuration), token)
                .Forget();
        }
        else
        {
            _blurMaterial->SetFloat(BlurPowerProperty, BlurPower);
        }
    }

    // A virtual call, so a subclass's loading runs here, between the start of the blur and the
    // appearance of the body.
    co_await GetDataTask();
    // Destroyed while the data loaded: the body is gone with the window.
    if (IsDestroyed())
    {
        co_return;
    }
    if (!_isOpenCloseAnimated)
    {
        _windowCanvasGroup->SetAlpha(1.0f);
        co_return;
    }
    Engine::Transform& bodyTransform = _window->GetTransform();
    Engine::Tweens::Sequence opening = Engine::Tweens::CreateSequence();
    // Both tweens are inserted at 0 and run side by side: the punch ends at 0.25 s, and the fade
    // keeps the sequence going until 0.5 s.
    opening.Insert(0.0f, Engine::Tweens::DoFade(*_windowCanvasGroup, 1.0f, OpenDuration));
    opening.Insert(0.0f, Engine::Tweens::PunchScale(
                             bodyTransform, Engine::Vector3(PunchStrength, PunchStrength, PunchStrength),
                             PunchDuration, 3, 1.0f));
    co_await TweenTaskExtensions::ToTaskWithImmediateCancel(opening, token);
}

Engine::Task<void> UIWindowBase::GetDataTask()
{
    return Engine::CompletedTask();
}

Engine::Task<void> UIWindowBase::Hide()
{
    return Run([this](Engine::CancellationToken token) { return Close(token); });
}

Engine::Task<void> UIWindowBase::Close(Engine::CancellationToken token)
{
    // Covers a window destroyed before its close began, whose handles no longer lead to live
    // objects.
    if (IsDestroyed())
    {
        co_return;
    }
    if (_isOpenCloseAnimated)
    {
        // The fade below moves only the root's alpha, so the body is made fully opaque first in
        // case an opening was cut short part way.
        _windowCanvasGroup->SetAlpha(1.0f);
        _canvasGroup->SetAlpha(1.0f);
        Engine::Tweens::Sequence closing = Engine::Tweens::CreateSequence();
        closing.Insert(0.0f, Engine::Tweens::DoFade(*_canvasGroup, 0.0f, CloseDuration));
        closing.Insert(0.0f, Engine::Tweens::DoScale(_window->GetTransform(), ClosedScale, CloseDuration));
        if (_blurMaterial != nullptr)
        {
            closing.Insert(0.0f,
                           Engine::Tweens::DoFloat(_blurMaterial, BlurPowerProperty, 0.0f, CloseDuration));
        }
        // Blur, scale and fade share one sequence of 0.2 s, so this single await covers all three.
        // Without animation nothing is awaited and the window is deactivated straight away.
        co_await TweenTaskExtensions::ToTaskWithImmediateCancel(closing, token);
    }
    // A scene unload may have taken the window during the closing.
    if (!IsDestroyed())
    {
        GetSceneObject().SetActive(false);
    }
}

Engine::Task<void> UIWindowBase::HideAndDestroy()
{
    if (_isHidingAndDestroying)
    {
        return Engine::CompletedTask();
    }
    // Set before Run starts the close, so a call made while Hide is still in progress takes the
    // early return above and the object is not destroyed twice.
    _isHidingAndDestroying = true;
    return Run(
        [this](Engine::CancellationToken) -> Engine::Task<void>
        {
            // Hide is virtual, so a subclass's own closing is awaited here too before the object
            // is destroyed.
            co_await Hide();
            // The window may have been destroyed from outside during the closing animation.
            if (!IsDestroyed())
            {
                Engine::Destroy(GetSceneObject());
            }
        });
}

Engine::Task<void> UIWindowBase::WaitUntilDestroy()
{
    // The static coroutine gets the token by value and does not go through Run, so the wait uses
    // no member of the window once it is destroyed.
    return WaitUntilCanceled(GetDestroyCancellationToken());
}

Engine::Task<void> UIWindowBase::WaitUntilCanceled(Engine::CancellationToken token)
{
    co_await Engine::WaitUntilCanceled(token);
}

}  // namespace Quorvane::Core::UI
