/*
 * Picks one of two states by a condition and sends the controller there from inside its own entry.
 * Enter has Choose inject and check the condition under a guard, then calls the controller's
 * SetState, which may enter another GoTo state before it returns. A count per controller, shared
 * by all GoTo states, bounds that recursion.
 */
#include "game/entities/GotoState.h"

#include <unordered_map>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Exceptions.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"
#include "game/entities/StateScopes.h"

namespace Quorvane::Entities::StateController::States
{
namespace
{

// The GoTo entries of each controller that are branching right now, one inside the other. Only
// controllers inside a branch have an entry, so an address is never read after its controller.
std::unordered_map<const IStateController*, int>& NestedEntries()
{
    static std::unordered_map<const IStateController*, int> nested;
    return nested;
}

// Counts one branching entry of `controller` for as long as it lives.
class NestedEntry
{
public:
    explicit NestedEntry(const IStateController& controller) : _controller(&controller)
    {
        // The count before the increment is kept: the outermost entry gets 0, one nested in it
        // gets 1.
        _outer = NestedEntries()[_controller]++;
    }
    ~NestedEntry()
    {
        if (--NestedEntries()[_controller] == 0)
        {
            NestedEntries().erase(_controller);
        }
    }
    // A copy would lower the count twice for one entry.
    NestedEntry(const NestedEntry&) = delete;
    NestedEntry& operator=(const NestedEntry&) = delete;

    // The entries of the controller that were branching already when this one began.
    int Outer() const { return _outer; }

private:
    const IStateController* _controller;
    int _outer = 0;
};

}  // namespace

void GotoState::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &GotoState::GotoStateConstruct);
}

void GotoState::GotoStateConstruct(Engine::DI::IObjectResolver& resolver)
{
    _resolver = resolver.weak_from_this();
}

void GotoState::Initialize()
{
    RegisterDisposable(_scope.OnChanged().Subscribe([this](const Engine::Unit&) { InvokeOnChanged(); }));
}

void GotoState::Enter()
{
    // StateEnter is raised before the condition is checked, so what its listeners change can
    // affect the answer.
    State::Enter();
    IState* target = nullptr;
    IStateController* controller = nullptr;
    // The guard covers only the choice. SetState stays outside it, so an error raised there is not
    // reported as a failed choice.
    const bool chosen = Engine::CallGuarded(
        "Enter", [this] { return "the GoTo state at " + GetScenePath(); },
        [&]
        {
            controller = &StateScopes::ControllerOf(*this);
            target = &Choose();
        },
        &GetSceneObject());
    if (!chosen)
    {
        return;
    }
    const NestedEntry entry(*controller);
    // For a state that chooses itself, the entries with Outer 0 to 32 branch, which makes 33; the
    // next has Outer 33 and stays.
    if (entry.Outer() > MaxNestedEntries)
    {
        Logging::Log::Error("The GoTo state at " + GetScenePath() + " stays: more than " +
                                std::to_string(MaxNestedEntries) +
                                " GoTo entries of its controller are nested",
                            &GetSceneObject());
        return;
    }
    // Kept last: the controller leaves this state during the call, so Exit disposes the condition
    // while Enter is still running.
    controller->SetState(*target);
}

void GotoState::Exit()
{
    State::Exit();
    if (Condition != nullptr)
    {
        Condition->Dispose();
    }
}

void GotoState::Deserialize(const std::string& data)
{
    if (data.empty())
    {
        return;
    }
    try
    {
        _scope.ReadText(data);
    }
    catch (const Engine::FormatException& error)
    {
        Logging::Log::Error(
            "The saved variables of the GoTo state at " + GetScenePath() + " are kept: " + error.what(),
            &GetSceneObject());
    }
}

IState& GotoState::Choose()
{
    if (Condition == nullptr)
    {
        throw Engine::ArgumentNullException("_condition");
    }
    // The locked pointer keeps the scope alive until the check is over.
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    if (resolver == nullptr)
    {
        throw Engine::InvalidOperationException("The GoTo state has no scope to check its condition in");
    }
    // Done on each entry, because Exit disposes the condition after each visit.
    resolver->Inject(*Condition);
    const bool result = Condition->Check(*this, *resolver);
    // An unset object and one without a state end in the same error, which the guard in Enter
    // receives.
    Engine::SceneObject* object = (result ? TrueState : FalseState).Get();
    IState* state = object != nullptr ? object->GetComponent<IState>() : nullptr;
    if (state == nullptr)
    {
        throw Engine::InvalidOperationException(
            std::string("There is no state to go to when the condition is ") + (result ? "true" : "false"));
    }
    return *state;
}

std::string GotoState::GetScenePath() const
{
    return Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject());
}

}  // namespace Quorvane::Entities::StateController::States
