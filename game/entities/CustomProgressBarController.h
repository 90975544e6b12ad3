#pragma once

#include <memory>
#include <vector>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Subject.h"
#include "engine/tasks/Cancellation.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "game/ui/level/IProgressBarProvider.h"
#include "game/ui/level/UIProgressBarService.h"

namespace Quorvane::Entities
{

namespace StateController
{
class IStateController;
}

// A stepped progress bar over an interactive object while its controller is in one of a list of
// key states: in the k-th of n key states the bar shows k / n and has n steps. When the controller
// leaves the list the bar shows 1 and is removed half a second later; a return into a key state
// within that half second keeps the same bar and its removal is called off, since the bar
// service holds one bar per provider. The bar is removed at once when the component is destroyed.
// Injected and initialised by the level scope's scene injector; main thread only.
class CustomProgressBarController final : public Core::CoreComponent,
                                          public Core::IAutoInject,
                                          public Engine::DI::IInjectable,
                                          public Engine::DI::IInitializable,
                                          public UI::CoreGame::IProgressBarProvider
{
public:
    // How long a bar stays after the controller left the key states, in milliseconds.
    static constexpr int RemovalDelayMilliseconds = 500;

    // Authored: the key states' objects, in the bar's order.
    std::vector<Engine::Ref<Engine::SceneObject>> KeyStates;
    // Authored.
    UI::CoreGame::UIProgressBarService::EProgressBarType ProgressBarType =
        UI::CoreGame::UIProgressBarService::EProgressBarType::Tapable;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void CustomProgressBarControllerConstruct(std::shared_ptr<UI::CoreGame::UIProgressBarService> service);

    // Takes the first controller on this object or below it, passing over objects switched off
    // below it (an assertion naming the component's scene path is logged, and nothing follows, when
    // there is none), follows its state changes and shows the bar as it stands now.
    void Initialize() override;

    // The number of key states.
    int GetSteps() const override { return static_cast<int>(KeyStates.size()); }
    float GetProgress() const override { return _progress; }
    // The progress-bar position of the controller's current state.
    Engine::Vector3 GetPosition() const override;
    const Engine::IObservable<Engine::Unit>& OnDispose() const override { return _onDispose; }

    // The live bar; none while the controller is outside the key states.
    const std::shared_ptr<UI::CoreGame::UIProgressBarService::ProgressBarController>& GetProgressBar() const
    {
        return _progressBar;
    }

protected:
    // Then removes the bar.
    void HandleDestroyed() override;

private:
    void UpdateState();
    // Removes the bar once the delay has passed, unless a return into a key state called it off.
    void ScheduleRemoval();

    Engine::Ref<StateController::IStateController> _stateController;
    std::shared_ptr<UI::CoreGame::UIProgressBarService> _uiProgressBarService;
    std::shared_ptr<UI::CoreGame::UIProgressBarService::ProgressBarController> _progressBar;
    // The bar waiting for its removal, and what calls that off.
    std::shared_ptr<UI::CoreGame::UIProgressBarService::ProgressBarController> _leavingBar;
    Engine::CancellationTokenSource _removal;
    Engine::Subject<Engine::Unit> _onDispose;
    float _progress = 0.0f;
};

}  // namespace Quorvane::Entities
