#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "framework/windows/UIBaseWindow.h"
#include "game/scenes/AssetPreloadingTask.h"
#include "game/ui/common/ValueHolderInt.h"

namespace Quorvane::UI
{

// The download a window shows and what follows it; copied into the window. Every action is
// optional.
struct AssetLoadingWindowArguments
{
    std::shared_ptr<Services::AssetPreloadingTask> Task{};
    // Localisation key of the window's text, in the default table.
    std::string Text{};
    std::function<void()> CloseAction{};
    std::function<void()> SuccessAction{};
    std::function<void()> FailedAction{};
};

// Shows a running download: its progress as a whole percentage and a filling bar, and closes
// itself when the download ends (then runs SuccessAction or FailedAction) or when the player
// closes it (then runs CloseAction; the download goes on). Whatever closes it first decides: the
// window runs at most one of the three actions, once. A download that has already ended when the
// window opens closes it at once.
//
// Parts: the localized text "content-txt", the button "btn-close", the window's ValueHolderInt,
// the image "progress-bar-fill" and the localized text "progress-text", whose string shows the
// holder's value.
class AssetLoadingWindow final : public Core::UI::UIBaseWindow<AssetLoadingWindowArguments>,
                                 public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Throws ArgumentNullException without a task and InvalidOperationException when the
    // template lacks one of the parts.
    void Initialize() override;

    // Closes the window and runs the matching action once the task has ended; nothing while it
    // loads or once the window is closing. Throws ArgumentOutOfRangeException for a status that is
    // none of the three.
    void CheckTaskStatus();

private:
    void AssetLoadingWindowConstruct() {}
    void ShowProgress(float progress);
    // Starts closing and runs `action` when set.
    void Close(const std::function<void()>& action);

    Engine::Ref<ValueHolderInt> _percent;
    Engine::Ref<Engine::UI::Image> _fill;
    Engine::Ref<Engine::Localization::LocalizedText> _progressText;
};

}  // namespace Quorvane::UI
