/*
 * Drives one canvas group's alpha and input flags, either at once through Toggle or over time
 * through the two fades. Injection must come first: until the group is held, each of these calls
 * does nothing.
 */
#include "game/ui/common/UIFader.h"

#include "engine/tweens/ComponentTweens.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/extensions/TweenTaskExtensions.h"

namespace Quorvane::UI::Common
{

using Core::Extensions::SceneObjectExtensions;
using Core::Extensions::TweenTaskExtensions;

void UIFader::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &UIFader::UIFaderConstruct);
}

void UIFader::UIFaderConstruct()
{
    _canvasGroup = &SceneObjectExtensions::GetOrAddComponent<Engine::UI::CanvasGroup>(GetSceneObject());
    Toggle(false);
}

void UIFader::Toggle(bool visible)
{
    if (Engine::UI::CanvasGroup* group = _canvasGroup.Get())
    {
        group->SetAlpha(visible ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(visible);
        group->SetInteractable(visible);
    }
}

Engine::Task<void> UIFader::FadeIn(Engine::CancellationToken token)
{
    return Run(
        [this](Engine::CancellationToken bound) -> Engine::Task<void>
        {
            // Turns input on at the start of the fade, so the panel already catches taps while
            // still transparent.
            Toggle(true);
            Engine::UI::CanvasGroup* group = _canvasGroup.Get();
            if (group == nullptr)
            {
                co_return;
            }
            // Undoes the full alpha Toggle just set, so the fade starts from transparent even if
            // the panel was visible.
            group->SetAlpha(0.0f);
            co_await TweenTaskExtensions::ToTaskWithImmediateCancel(
                Engine::Tweens::DoFade(*group, 1.0f, FadeDuration), bound);
        },
        std::move(token));
}

Engine::Task<void> UIFader::FadeOut(Engine::CancellationToken token)
{
    return Run(
        [this](Engine::CancellationToken bound) -> Engine::Task<void>
        {
            Engine::UI::CanvasGroup* group = _canvasGroup.Get();
            if (group == nullptr)
            {
                co_return;
            }
            // Alpha is left alone here, so a half-faded panel does not jump before fading out.
            group->SetBlocksRaycasts(false);
            group->SetInteractable(false);
            co_await TweenTaskExtensions::ToTaskWithImmediateCancel(
                Engine::Tweens::DoFade(*group, 0.0f, FadeDuration), bound);
            // Sets alpha to 0 outright, so a fade stopped at 0.4, say, does not leave the panel
            // partly visible.
            Toggle(false);
        },
        std::move(token));
}

}  // namespace Quorvane::UI::Common
