#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "engine/streams/Subject.h"
#include "framework/app-services/PauseService.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "framework/extensions/BoundsExtensions.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/VariableScope.h"
#include "game/level/GameStateManager.h"
#include "game/level/WayPointPathGraph.h"
#include "game/save/ISceneSerializable.h"
#include "game/save/SceneSerializationService.h"
#include "game/ui/level/UIOutlineService.h"

namespace Quorvane::Entities::StateController
{

// The controller of an interactive object that walks its states in list order: a scene component
// on the object, whose descendants carry the states. Exactly one state is current and only its
// object is active. When the current state completes the controller leaves it and enters the
// next; reaching the last state L (LastStateIndex, or the last of the list when negative)
// completes the controller and marks the object's Goal. While the level is played (the level in
// Gameplay, not paused) the current state ticks every frame. The object blocks its way point while
// its current state's path state is Blocked. Its progress survives an interruption of the level
// under its object's persistent scene key.
//
// Transitions may nest (a state that moves its controller on from inside its Enter): after every
// call into a state the controller reads its current index again, so the outer transition ends on
// the state the inner one chose, and StateChanged may be raised once for each.
//
// Injected and initialised by the level scope's scene injector, in scene order, so the controller
// enters its first state before that state's own Initialize runs. Main thread only.
class ForwardStateController : public Core::CoreComponent,
                               public IStateController,
                               public Core::IAutoInject,
                               public Engine::DI::IInjectable,
                               public Engine::DI::IInitializable,
                               public Services::ISceneSerializable,
                               public Core::Extensions::IBoundsProvider
{
public:
    // Authored: the state entered when the level starts.
    std::int32_t FirstStateIndex = 0;
    // Authored: the index of the last state; a negative value means the last of the list.
    std::int32_t LastStateIndex = -1;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the services, collects the states (every state on the object and below it, inactive
    // ones included, in scene order and then by the sibling index of each state's object) and
    // hides every state's object.
    void ForwardStateControllerConstruct(
        std::shared_ptr<Services::WayPointPathGraph> pathGraph,
        std::shared_ptr<UI::CoreGame::UIOutlineService> outlineService,
        std::shared_ptr<Services::GameStateManager> gameStateManager,
        std::shared_ptr<Core::Services::PauseService> pauseService,
        std::shared_ptr<Services::SceneSerializationService> sceneSerialization);

    // Enters FirstStateIndex, then follows what changes the saved progress (the controller's
    // transitions, its states' texts, its variables) and registers for the level's saved state.
    // A finite controller's last state can never be tapped: its InteractState is forced
    // NotInteractable, whatever was authored.
    void Initialize() override;
    virtual bool IsFinite() const { return true; }

    const Engine::IObservable<Engine::Unit>& Completed() const override { return _completed; }
    const Engine::IObservable<Engine::Unit>& StateChanged() const override { return _stateChanged; }
    // Throws InvalidOperationException for a controller without states.
    States::IState& GetCurrentState() const override;
    int GetCurrentStateIndex() const override { return _currentStateIndex; }
    States::IState& GetNextState() const override;
    // Does nothing once the controller completed. At L it completes the controller; before it, it
    // leaves the current state for the next and then checks the goal.
    void CompleteCurrentState() override;
    // Some state from the current one to L gives `type`.
    bool CanProvideResource(Services::EResourceType type) const override;
    bool IsCompleted() const override { return _isCompleted; }
    // LoadState, then the goal check; an index outside the list changes nothing (see LoadState).
    void SetState(int index) override;
    // The same for the position of `state` in the list; a state not in it is logged at Error and
    // changes nothing.
    void SetState(States::IState& state) override;
    VariableScope& GetVariableScope() override { return _variableScope; }
    std::string GetGuid() const override;

    // Makes the state at `index` current: the current state is left when it was entered, the
    // object attaches to or detaches from its way point by the new state's path state, the new
    // state is shown and entered, then StateChanged is raised and the outlines rebuilt. An index
    // above L is reported as an assertion and loaded all the same. An index outside the list is
    // logged at Error with the controller's scene path and changes nothing.
    void LoadState(int index);
    // At L or past it: completes the controller, raising Completed (again, if it already was), and
    // marks the object's Goal complete.
    void CheckGoalCompletion();
    // L.
    int GetLatestStateIndex() const;
    // From the current state to the end of the list.
    std::vector<States::IState*> EnumerateNextStates() const;
    // In list order.
    std::vector<States::IState*> GetStates() const;

    // The current state's bounds.
    Engine::Bounds GetBounds() const override;

    // Raised with every transition, completion and change of a state's text or of the variables.
    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    // The persistent scene key of the controller's object.
    std::string Key() const override { return GetGuid(); }
    // {"IsCompleted":bool,"CurrentStateIndex":n,"StatesData":[each state's text],"VariableScope":
    // the variables' text}, compact.
    std::string Serialize() override;
    // Restores a Serialize text with every sound, effect and action handler of the object muted:
    // the variables first (an older text without them leaves them empty), then the completion and
    // the saved state, which is entered again (the state entered at the start is left first), then
    // each state's text as far as both lists reach. No goal check runs; goals restore their own
    // progress. The handlers are unmuted again in every case. Throws FormatException for a text
    // that is no such object, changing nothing.
    void Deserialize(const std::string& data) override;
    // True while Deserialize runs, between the mute and the unmute of the handlers: a state entered
    // then is the saved state coming back, not a new visit.
    bool IsRestoring() const { return _isRestoring; }

    // Ticks the current state while the level is played.
    void Update() override;
    // Asks for the outlines to be rebuilt on the next tick.
    void OnEnable() override;

protected:
    // UIOutlineService::RebuildImmediately.
    virtual void UpdateObjectOutline();

    // Whether `index` names a state of the list; when it does not, the refusal is logged at Error
    // with the controller's scene path.
    bool AcceptsStateIndex(int index) const;
    // Moves on to the state at `index` (within the list) as an advance does: when the new state's path state
    // differs from the current one's, the object attaches or detaches; the current state is left and hidden,
    // then the state current after that is shown and entered. Answers whether the object's tappability
    // changed, judged on the state current once all that is done.
    bool AdvanceTo(int index);
    // Some state from `first` to `last` (both within the list) gives `type`.
    bool CanProvideResourceIn(int first, int last, Services::EResourceType type) const;
    int GetStateCount() const { return static_cast<int>(_states.size()); }
    void RaiseStateChanged() { _stateChanged.OnNext(Engine::Unit{}); }
    // For log lines.
    std::string GetScenePath() const;

private:
    States::IState& StateAt(int index) const;
    // Blocked attaches the object to its nearest way point unless a point holds it already; Free
    // detaches it. Throws ArgumentOutOfRangeException for any other value.
    void FollowPathState(States::EStatePathStatus pathState);
    // Shows the current state's object and enters the state, unless a nested transition entered it.
    void EnterCurrentState();
    void LeaveState(States::IState& state);
    void LogRefusedIndex(const std::string& index) const;
    void SetHandlersMute(bool mute);

    Engine::Ref<Services::WayPointPathGraph> _pathGraph;
    std::shared_ptr<UI::CoreGame::UIOutlineService> _outlineService;
    std::shared_ptr<Services::GameStateManager> _gameStateManager;
    std::shared_ptr<Core::Services::PauseService> _pauseService;
    std::shared_ptr<Services::SceneSerializationService> _sceneSerializationService;
    std::vector<Engine::Ref<States::IState>> _states;
    int _currentStateIndex = 0;
    bool _isCompleted = false;
    bool _isRestoring = false;
    // What the last Serialize text was made of, and the text: the level's save asks every
    // controller in each frame with a change anywhere, and most have not changed since.
    struct SavedText
    {
        bool IsCompleted = false;
        int CurrentStateIndex = 0;
        std::vector<std::string> StatesData;
        std::string VariableScope;
        std::string Text;
    };
    std::optional<SavedText> _savedText;
    VariableScope _variableScope;
    Engine::Subject<Engine::Unit> _onChanged;
    Engine::Subject<Engine::Unit> _completed;
    Engine::Subject<Engine::Unit> _stateChanged;
};

}  // namespace Quorvane::Entities::StateController
