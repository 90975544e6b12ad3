/*
 * Walks an object through an ordered list of states and keeps its way point, outlines, goal and
 * saved progress in step. The construct call must come first: it fills the list and the services
 * that Initialize uses to load the first state and subscribe to changes. Later moves take one of
 * two paths, a jump through LoadState or a single step through AdvanceTo, and both end in
 * EnterCurrentState. They share _currentStateIndex, which is read again after each call into a
 * state because that call may itself move the controller. Deserialize reuses the jump with the
 * handlers muted.
 */
#include "game/entities/ForwardStateController.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/MutableHandler.h"
#include "game/entities/StateBase.h"
#include "game/level/Goal.h"

namespace Quorvane::Entities::StateController
{
namespace
{

using Core::Extensions::SceneObjectExtensions;
using States::EStateInteractState;
using States::EStatePathStatus;
using States::IState;

// Unmutes the handlers however the restore ends.
class MuteDuringRestore
{
public:
    explicit MuteDuringRestore(std::function<void(bool)> setMute) : _setMute(std::move(setMute))
    {
        _setMute(true);
    }
    ~MuteDuringRestore() { _setMute(false); }
    // A copy would call the function a second time on its own destruction and could unmute while
    // the restore still runs.
    MuteDuringRestore(const MuteDuringRestore&) = delete;
    MuteDuringRestore& operator=(const MuteDuringRestore&) = delete;

private:
    std::function<void(bool)> _setMute;
};

}  // namespace

void ForwardStateController::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &ForwardStateController::ForwardStateControllerConstruct);
}

void ForwardStateController::ForwardStateControllerConstruct(
    std::shared_ptr<Services::WayPointPathGraph> pathGraph,
    std::shared_ptr<UI::CoreGame::UIOutlineService> outlineService,
    std::shared_ptr<Services::GameStateManager> gameStateManager,
    std::shared_ptr<Core::Services::PauseService> pauseService,
    std::shared_ptr<Services::SceneSerializationService> sceneSerialization)
{
    _pathGraph = pathGraph;
    _outlineService = std::move(outlineService);
    _gameStateManager = std::move(gameStateManager);
    _pauseService = std::move(pauseService);
    _sceneSerializationService = std::move(sceneSerialization);

    std::vector<IState*> found = GetSceneObject().GetComponentsInChildren<IState>(true);
    // Only sibling indexes are compared, not parents, and the stable sort keeps scene order among
    // equal ones. States found as A/0, A/1, B/0 end up as A/0, B/0, A/1. Saved indexes and texts
    // refer to these positions, so another order would restore them onto the wrong states.
    std::stable_sort(found.begin(), found.end(),
                     [](const IState* a, const IState* b) {
                         return a->GetSceneObject().GetSiblingIndex() < b->GetSceneObject().GetSiblingIndex();
                     });
    _states.assign(found.begin(), found.end());
    _currentStateIndex = 0;
    for (IState* state : found)
    {
        state->GetSceneObject().SetActive(false);
    }
}

void ForwardStateController::Initialize()
{
    // LoadState and not SetState: starting on the last state must not complete the controller or
    // mark the goal by itself.
    LoadState(FirstStateIndex);
    // Only now: the first load is no change of the saved progress.
    const auto changed = [this](const Engine::Unit&) { _onChanged.OnNext(Engine::Unit{}); };
    RegisterDisposable(_stateChanged.Subscribe(changed));
    RegisterDisposable(_completed.Subscribe(changed));
    // The pointer shares ownership with the controller but points at its ISceneSerializable base.
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(
        std::shared_ptr<Services::ISceneSerializable>(shared_from_this(), this), 0));
    for (IState* state : GetStates())
    {
        RegisterDisposable(state->OnChanged().Subscribe(changed));
    }
    RegisterDisposable(_variableScope.OnChanged().Subscribe(changed));
    // LastStateIndex is authored and may lie past the list, where StateAt would throw. With 3
    // states and LastStateIndex 5, no state is changed here.
    if (IsFinite() && GetLatestStateIndex() >= 0 && GetLatestStateIndex() < GetStateCount())
    {
        // InteractState is reached through StateBase, so a last state that implements IState in
        // another way keeps its own answer.
        if (auto* last = dynamic_cast<States::StateBase*>(&StateAt(GetLatestStateIndex())))
        {
            last->InteractState = EStateInteractState::NotInteractable;
        }
    }
}

IState& ForwardStateController::GetCurrentState() const
{
    return StateAt(_currentStateIndex);
}

IState& ForwardStateController::GetNextState() const
{
    // Both limits count. With 4 states and LastStateIndex 1, state 1 has no next one and the
    // current state is returned instead.
    const bool hasNext =
        _currentStateIndex < GetLatestStateIndex() && _currentStateIndex + 1 < GetStateCount();
    return hasNext ? StateAt(_currentStateIndex + 1) : GetCurrentState();
}

void ForwardStateController::CompleteCurrentState()
{
    if (_isCompleted)
    {
        return;
    }
    // The comparison is >= because LoadState also accepts an index above the last state.
    if (_currentStateIndex >= GetLatestStateIndex())
    {
        // The goal was marked when this state was reached.
        _isCompleted = true;
        _completed.OnNext(Engine::Unit{});
        return;
    }
    // Needed when LastStateIndex exceeds the list: with 3 states, LastStateIndex 5 and state 2
    // current, index 3 is logged and state 2 stays.
    if (!AcceptsStateIndex(_currentStateIndex + 1))
    {
        return;
    }
    // A plain step rebuilds the outlines only when tappability changed, whereas LoadState rebuilds
    // them each time.
    if (AdvanceTo(_currentStateIndex + 1))
    {
        UpdateObjectOutline();
    }
    // Raised after the move, so listeners find the new state current, and before the goal check,
    // so StateChanged comes ahead of Completed.
    RaiseStateChanged();
    CheckGoalCompletion();
}

bool ForwardStateController::CanProvideResource(Services::EResourceType type) const
{
    return CanProvideResourceIn(_currentStateIndex, GetLatestStateIndex(), type);
}

void ForwardStateController::SetState(int index)
{
    // Checked here although LoadState checks too: LoadState would just return, and the goal check
    // would then run on the old state and could raise Completed again.
    if (!AcceptsStateIndex(index))
    {
        return;
    }
    LoadState(index);
    CheckGoalCompletion();
}

void ForwardStateController::SetState(IState& state)
{
    const auto found = std::find(_states.begin(), _states.end(), Engine::Ref<IState>(&state));
    if (found == _states.end())
    {
        Logging::Log::Error(GetScenePath() + " cannot load the state at " +
                            state.GetSceneObject().GetScenePath() + ": it is not one of its states");
        return;
    }
    SetState(static_cast<int>(found - _states.begin()));
}

std::string ForwardStateController::GetGuid() const
{
    return SceneObjectExtensions::GetScenePathWithSiblingIndex(GetSceneObject());
}

void ForwardStateController::LoadState(int index)
{
    if (!AcceptsStateIndex(index))
    {
        return;
    }
    if (index > GetLatestStateIndex())
    {
        Logging::Log::Assert(false, GetScenePath() + " is trying to load wrong state.");
    }
    // Nothing is entered before the first load. When the index is the current one, the state is
    // left here and entered afresh below.
    if (GetCurrentState().IsEntered())
    {
        // The index still names the old state while its Exit runs. AdvanceTo does this the other
        // way round.
        LeaveState(GetCurrentState());
    }
    _currentStateIndex = index;
    // The way point follows before the entry, so code run by Enter meets the graph as the new
    // state needs it.
    FollowPathState(GetCurrentState().GetPathState());
    EnterCurrentState();
    RaiseStateChanged();
    UpdateObjectOutline();
}

void ForwardStateController::CheckGoalCompletion()
{
    // Reads the index as it is now, so after nested transitions the state finally reached is the
    // one judged.
    if (_currentStateIndex < GetLatestStateIndex())
    {
        return;
    }
    // Set before Completed is raised, so a listener that calls CompleteCurrentState gets an early
    // return. Going back to an earlier state does not clear the flag; only a restore can.
    _isCompleted = true;
    _completed.OnNext(Engine::Unit{});
    if (auto* goal = GetComponent<Services::Goal>())
    {
        goal->SetCompleted();
    }
}

int ForwardStateController::GetLatestStateIndex() const
{
    // Zero is a real last index, so only negative values select the end of the list: -1 with 4
    // states gives 3, and with none gives -1. A value past the list is returned as it is, so
    // callers check the range themselves.
    return LastStateIndex >= 0 ? LastStateIndex : GetStateCount() - 1;
}

std::vector<IState*> ForwardStateController::EnumerateNextStates() const
{
    std::vector<IState*> states = GetStates();
    // Index 2 of 5 leaves states 2, 3 and 4. The range runs to the end of the list, even past the
    // last state the controller will reach.
    states.erase(states.begin(), states.begin() + std::min(_currentStateIndex, GetStateCount()));
    return states;
}

std::vector<IState*> ForwardStateController::GetStates() const
{
    std::vector<IState*> states;
    for (int index = 0; index < GetStateCount(); ++index)
    {
        states.push_back(&StateAt(index));
    }
    return states;
}

Engine::Bounds ForwardStateController::GetBounds() const
{
    return GetCurrentState().GetBounds();
}

std::string ForwardStateController::Serialize()
{
    // The states and variables are asked for their texts on every call; the kept text saves only
    // building and dumping the JSON.
    std::vector<std::string> statesData;
    statesData.reserve(_states.size());
    for (int index = 0; index < GetStateCount(); ++index)
    {
        statesData.push_back(StateAt(index).Serialize());
    }
    const std::string& variables = _variableScope.ToText();
    // The text is made of these alone: when none changed, it is the last one.
    if (_savedText && _savedText->IsCompleted == _isCompleted &&
        _savedText->CurrentStateIndex == _currentStateIndex && _savedText->StatesData == statesData &&
        _savedText->VariableScope == variables)
    {
        return _savedText->Text;
    }
    // The ordered type keeps the keys in the order they are added here. Each state's text goes in
    // as a string, so its own format does not matter.
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    saved["IsCompleted"] = _isCompleted;
    saved["CurrentStateIndex"] = _currentStateIndex;
    saved["StatesData"] = statesData;
    saved["VariableScope"] = variables;
    // The JSON already holds its own copy of statesData, so the vector can be moved.
    _savedText = SavedText{_isCompleted, _currentStateIndex, std::move(statesData), variables, saved.dump()};
    return _savedText->Text;
}

void ForwardStateController::Deserialize(const std::string& data)
{
    // Declared ahead of everything that can throw, so each way out passes its destructor. The
    // handlers are muted before LoadState enters the saved state.
    const MuteDuringRestore muted(
        [this](bool mute)
        {
            SetHandlersMute(mute);
            _isRestoring = mute;
        });
    Engine::Data::JsonParseResult<nlohmann::json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::json>(data);
    if (!parsed.Ok())
    {
        throw Engine::FormatException("The saved state of " + GetScenePath() +
                                      " cannot be read: " + parsed.Error);
    }
    const nlohmann::json& saved = parsed.Value;
    // For JSON that is no object all four lookups stay at the end, so the single test below
    // refuses it.
    const auto completed = saved.is_object() ? saved.find("IsCompleted") : saved.end();
    const auto index = saved.is_object() ? saved.find("CurrentStateIndex") : saved.end();
    const auto statesData = saved.is_object() ? saved.find("StatesData") : saved.end();
    const auto variables = saved.is_object() ? saved.find("VariableScope") : saved.end();
    // Everything is checked before the first write, which is why a refused text changes nothing.
    // VariableScope may be missing, but if present it must be a string.
    if (completed == saved.end() || !completed->is_boolean() || index == saved.end() ||
        !index->is_number_integer() || statesData == saved.end() || !statesData->is_array() ||
        !std::all_of(statesData->begin(), statesData->end(),
                     [](const auto& text) { return text.is_string(); }) ||
        (variables != saved.end() && !variables->is_string()))
    {
        throw Engine::FormatException("The saved state of " + GetScenePath() +
                                      " is not a controller's state: " + data);
    }
    // Conditions that entering the saved state starts read these.
    if (variables != saved.end())
    {
        // Unreadable variables do not cost the player the rest of the progress: the error is
        // logged and the restore goes on.
        try
        {
            _variableScope.ReadText(variables->get<std::string>());
        }
        catch (const Engine::FormatException& error)
        {
            Logging::Log::Error("The saved variables of " + GetScenePath() +
                                " are left empty: " + error.what());
        }
    }
    // Set before the load, so the saved state is entered with the saved completion already in
    // place.
    _isCompleted = completed->get<bool>();
    // Compared at 64 bits before narrowing: 4294967297 cut to a 32-bit int would become 1 and pass
    // for a valid index.
    const bool isInList =
        index->is_number_unsigned()
            ? index->get<std::uint64_t>() < static_cast<std::uint64_t>(GetStateCount())
            : index->get<std::int64_t>() >= 0 && index->get<std::int64_t>() < GetStateCount();
    if (isInList)
    {
        LoadState(index->get<int>());
    }
    else
    {
        // The state entered at the start stays current, and the states' texts below are still
        // restored.
        LogRefusedIndex(index->dump());
    }
    // Texts and states pair by position: 5 saved texts for 3 states restore the first 3, and 2
    // texts leave the third state as it is.
    const std::size_t paired = std::min(statesData->size(), _states.size());
    for (std::size_t i = 0; i < paired; ++i)
    {
        StateAt(static_cast<int>(i)).Deserialize((*statesData)[i].get<std::string>());
    }
}

// An empty list also returns early, because GetCurrentState would throw for it in each frame.
void ForwardStateController::Update()
{
    // Nothing ticks before the level scope injected the controller.
    if (_pauseService == nullptr || _gameStateManager == nullptr || _states.empty())
    {
        return;
    }
    if (!_pauseService->IsPaused().Value() &&
        _gameStateManager->GetState() == Services::GameStateManager::EGameState::Gameplay)
    {
        GetCurrentState().Tick();
    }
}

void ForwardStateController::OnEnable()
{
    if (_outlineService != nullptr)
    {
        _outlineService->ScheduleUpdate();
    }
}

void ForwardStateController::UpdateObjectOutline()
{
    _outlineService->RebuildImmediately();
}

bool ForwardStateController::AdvanceTo(int index)
{
    // Taken before the index moves, since GetCurrentState then names another state. Both statuses
    // are read now because Exit and Enter may change them.
    IState& left = GetCurrentState();
    const EStatePathStatus pathState = left.GetPathState();
    const EStateInteractState interactState = left.GetInteractState();
    // From here on, code run by the old state's Exit already sees the new state as current.
    _currentStateIndex = index;
    // A step from Blocked to Blocked leaves the graph alone.
    if (GetCurrentState().GetPathState() != pathState)
    {
        FollowPathState(GetCurrentState().GetPathState());
    }
    LeaveState(left);
    // Enters whatever is current by now. If the Exit of state 1, on the way to 2, calls
    // SetState(3), that call finds 2 not entered and enters 3; here 3 is already entered and
    // nothing more happens.
    EnterCurrentState();
    return GetCurrentState().GetInteractState() != interactState;
}

bool ForwardStateController::CanProvideResourceIn(int first, int last, Services::EResourceType type) const
{
    for (int index = std::max(first, 0); index <= last && index < GetStateCount(); ++index)
    {
        if (StateAt(index).CanProvideResource(type))
        {
            return true;
        }
    }
    return false;
}

std::string ForwardStateController::GetScenePath() const
{
    return SceneObjectExtensions::GetScenePath(GetSceneObject());
}

IState& ForwardStateController::StateAt(int index) const
{
    if (index < 0 || index >= GetStateCount())
    {
        throw Engine::InvalidOperationException(GetScenePath() + " has no state " + std::to_string(index));
    }
    // A Ref can lose its object while the list keeps its length, so the positions of the other
    // states stay valid.
    IState* state = _states[static_cast<std::size_t>(index)].Get();
    if (state == nullptr)
    {
        throw Engine::InvalidOperationException(GetScenePath() + " lost its state " + std::to_string(index));
    }
    return *state;
}

void ForwardStateController::FollowPathState(EStatePathStatus pathState)
{
    Engine::SceneObject& object = GetSceneObject();
    switch (pathState)
    {
        case EStatePathStatus::Free:
            _pathGraph->RuntimeDetachObject(object);
            return;
        case EStatePathStatus::Blocked:
            // Attaching again would change nothing; asking first keeps the graph's computed paths.
            if (_pathGraph->GetWayPointForConnectedSceneObject(object) == nullptr)
            {
                _pathGraph->RuntimeAttachObject(object);
            }
            return;
    }
    throw Engine::ArgumentOutOfRangeException("PathState: " +
                                              std::to_string(static_cast<std::int32_t>(pathState)));
}

void ForwardStateController::EnterCurrentState()
{
    IState& state = GetCurrentState();
    // An inner transition may have entered this state already; a second Enter would repeat its
    // effects.
    if (state.IsEntered())
    {
        return;
    }
    // The object is active before Enter runs, and LeaveState hides it only after Exit, so both
    // calls run on an active object.
    state.GetSceneObject().SetActive(true);
    state.Enter();
}

void ForwardStateController::LeaveState(IState& state)
{
    state.Exit();
    state.GetSceneObject().SetActive(false);
}

bool ForwardStateController::AcceptsStateIndex(int index) const
{
    if (index >= 0 && index < GetStateCount())
    {
        return true;
    }
    LogRefusedIndex(std::to_string(index));
    return false;
}

// Takes text because a saved index may be too large for an int.
void ForwardStateController::LogRefusedIndex(const std::string& index) const
{
    Logging::Log::Error(GetScenePath() + " cannot load state " + index + ": it has " +
                        std::to_string(GetStateCount()) + " states");
}

void ForwardStateController::SetHandlersMute(bool mute)
{
    // Includes inactive objects, as the states that are not current are hidden. The lookup is made
    // afresh for both the mute and the unmute.
    for (auto* handler : GetSceneObject().GetComponentsInChildren<Handlers::MutableHandler>(true))
    {
        handler->SetMute(mute);
    }
}

}  // namespace Quorvane::Entities::StateController
