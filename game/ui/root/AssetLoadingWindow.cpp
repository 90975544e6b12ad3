/*
 * Ties a download task to the window's parts and turns whichever comes first, the task's end or a
 * click on the close button, into one hide and one optional action. Initialize looks up all parts
 * before it subscribes, because a subscription may call back at once and ShowProgress writes to
 * those parts. Both ways out check IsHiding and then go through Close.
 */
#include "game/ui/root/AssetLoadingWindow.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "game/ui/root/WindowParts.h"

namespace Quorvane::UI
{

using EStatus = Services::AssetPreloadingTask::EStatus;

void AssetLoadingWindow::Inject(Engine::DI::IObjectResolver& resolver)
{
    UIBaseWindow::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &AssetLoadingWindow::AssetLoadingWindowConstruct);
}

void AssetLoadingWindow::Initialize()
{
    if (Args.Task == nullptr)
    {
        throw Engine::ArgumentNullException("Task");
    }
    Engine::SceneObject& root = GetSceneObject();
    WindowParts::SetText(root, "content-txt", Args.Text);
    auto& close = WindowParts::Require<Engine::UI::Button>(root, "btn-close");
    _percent = &WindowParts::Require<ValueHolderInt>(root);
    _fill = &WindowParts::Require<Engine::UI::Image>(root, "progress-bar-fill");
    _progressText = &WindowParts::Require<Engine::Localization::LocalizedText>(root, "progress-text");

    WindowParts::OnClickOnce(*this, close,
                             [this]
                             {
                                 // The task may have ended while the window was still fading out;
                                 // without this check a late click would run CloseAction as a
                                 // second action.
                                 if (!IsHiding())
                                 {
                                     Close(Args.CloseAction);
                                 }
                             });
    // The status is a watched value: subscribing hears the current one, so a task that already
    // ended closes the window here.
    RegisterDisposable(Args.Task->Status().Subscribe([this](EStatus) { CheckTaskStatus(); }));
    // Repeating the check is harmless: if the subscription above already closed the window,
    // IsHiding makes this call return.
    CheckTaskStatus();
    RegisterDisposable(Args.Task->Progress().Subscribe([this](float progress) { ShowProgress(progress); }));
}

void AssetLoadingWindow::CheckTaskStatus()
{
    if (IsHiding())
    {
        return;
    }
    switch (const EStatus status = Args.Task->Status().Value())
    {
        case EStatus::Loading:
            return;
        case EStatus::Completed:
            Close(Args.SuccessAction);
            return;
        case EStatus::Failed:
            Close(Args.FailedAction);
            return;
        default:
            throw Engine::ArgumentOutOfRangeException("Unknown download status " +
                                                      std::to_string(static_cast<int>(status)));
    }
}

void AssetLoadingWindow::Close(const std::function<void()>& action)
{
    // The hide is not awaited, so the action runs without waiting for the window to finish
    // closing.
    HideAndDestroy().Forget();
    if (action)
    {
        action();
    }
}

void AssetLoadingWindow::ShowProgress(float progress)
{
    if (!_percent || !_fill || !_progressText)
    {
        return;
    }
    // The cast drops the fraction, so 0.759 shows as 75 and 100 appears only at full progress. The
    // holder must be set before RefreshString, since the text is built from its value.
    _percent->Value = static_cast<int>(progress * 100.0f);
    _progressText->RefreshString();
    _fill->SetFillAmount(progress);
}

}  // namespace Quorvane::UI
