/*
 * Drives the loader window from injection to its fade-out. Injection finds the number's holder and
 * text, Show resets the counters, and Update then rewrites the number each frame and watches for
 * the end of the load. Once the load is done and the global context has no loading left, Update
 * starts the hide a single time, which runs FadeAway.
 */
#include "game/ui/root/LoaderWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Runtime.h"
#include "engine/content/ComponentTypes.h"
#include "engine/tweens/ComponentTweens.h"
#include "engine/tweens/TransformTweens.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/extensions/TweenTaskExtensions.h"

namespace Quorvane::UI
{

using Core::Extensions::SceneObjectExtensions;
using Core::Extensions::TweenTaskExtensions;

void LoaderWindow::Inject(Engine::DI::IObjectResolver& resolver)
{
    UIBaseWindow::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &LoaderWindow::LoaderWindowConstruct);
}

void LoaderWindow::LoaderWindowConstruct(std::shared_ptr<Services::GlobalContextService> globalContextService)
{
    _globalContextService = std::move(globalContextService);
    _progressHolder = SceneObjectExtensions::Q1<ValueHolderInt>(GetSceneObject());
    if (_progressHolder)
    {
        // The text is searched from the holder's object, not the window's, so a localized text
        // elsewhere in the window is not picked up.
        _progressText =
            SceneObjectExtensions::Q1<Engine::Localization::LocalizedText>(_progressHolder->GetSceneObject());
    }
}

Engine::Task<void> LoaderWindow::Show()
{
    // Both fields are reset here so that each showing counts from zero and can start its own hide.
    _isHiding = false;
    _fakeProgress = 0.0f;
    GetSceneObject().SetActive(true);
    return Engine::CompletedTask();
}

Engine::Task<void> LoaderWindow::Hide()
{
    return Run([this](Engine::CancellationToken token) { return FadeAway(token); });
}

Engine::Task<void> LoaderWindow::FadeAway(Engine::CancellationToken token)
{
    if (IsDestroyed())
    {
        co_return;
    }
    Engine::SceneObject& body = *GetBody();
    auto* windowGroup = GetSceneObject().GetComponent<Engine::UI::CanvasGroup>();
    // Both groups start fully opaque, so the fade below, which only touches the window's group,
    // begins from a fully visible window.
    body.GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(1.0f);
    windowGroup->SetAlpha(1.0f);

    Engine::Tweens::Sequence closing = Engine::Tweens::CreateSequence();
    // Every tween is inserted at time 0, so fade, growth and blur run side by side and the whole
    // closing lasts CloseDuration.
    closing.Insert(0.0f, Engine::Tweens::DoFade(*windowGroup, 0.0f, CloseDuration));
    closing.Insert(0.0f, Engine::Tweens::DoScale(body.GetTransform(), ClosedScale, CloseDuration));
    if (const auto& blur = GetBlurMaterial())
    {
        closing.Insert(0.0f, Engine::Tweens::DoFloat(blur, BlurPowerProperty, 0.0f, CloseDuration));
    }
    co_await TweenTaskExtensions::ToTaskWithImmediateCancel(closing, token);
    // A scene unload may have taken the window during the closing.
    if (!IsDestroyed())
    {
        GetSceneObject().SetActive(false);
    }
}

int LoaderWindow::DisplayedValue(float progress, float fakeProgress)
{
    // Each share is rounded down on its own before adding: progress 0.5 gives 45 and fake progress
    // 0.25 gives 2 (from 2.5), so 47 is shown.
    const int real = static_cast<int>(std::floor(progress * RealProgressShare));
    const int fake = static_cast<int>(std::floor(std::clamp(fakeProgress, 0.0f, 1.0f) * FakeProgressShare));
    return real + fake;
}

void LoaderWindow::Update()
{
    const Services::SceneLoadProgress& handle = *Args.ProgressHandle;
    // This sum keeps growing past 1 during a long load; DisplayedValue clamps it, which keeps the
    // fake share at 10 at most.
    _fakeProgress += Engine::Runtime::Current().GetLoop().Time().DeltaTime * FakeProgressSpeed;
    if (_progressHolder)
    {
        _progressHolder->Value = DisplayedValue(handle.Progress, _fakeProgress);
        if (_progressText)
        {
            _progressText->RefreshString();
        }
    }
    // The new scene's services push their loading tasks while they prepare; the window stays up
    // until the context has dropped the last of them.
    if (handle.IsDone && !_isHiding && !_globalContextService->IsLoading())
    {
        _fakeProgress = 1.0f;
        // Set before the hide starts, so that later frames of the fade do not start another one.
        _isHiding = true;
        HideAndDestroy().Forget();
    }
}

void RegisterLoaderWindowTypes(Engine::Content::ComponentTypes& types)
{
    Engine::Content::RegisterComponent<LoaderWindow>(types, "UI.LoaderWindow");
}

}  // namespace Quorvane::UI
