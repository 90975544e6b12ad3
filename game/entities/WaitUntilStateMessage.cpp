/*
 * Waits for a bus message whose text passes a pattern, stores that text in the hosting
 * controller's variable and signals completion. Initialize compiles the pattern and starts a
 * coroutine on the host; one frame later the coroutine subscribes, and the callback filters,
 * stores and completes. Injection has to come first, as Initialize throws without a subscriber.
 * The disposed flag and the current bag together tell a late coroutine whether its start still
 * stands.
 */
#include "game/entities/WaitUntilStateMessage.h"

#include "engine/core/Exceptions.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/core/CoreComponent.h"
#include "framework/logging/Log.h"
#include "game/entities/IState.h"
#include "game/entities/StateScopes.h"
#include "game/entities/VariableScope.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilStateMessage::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &WaitUntilStateMessage::WaitUntilStateMessageConstruct);
}

void WaitUntilStateMessage::WaitUntilStateMessageConstruct(
    std::shared_ptr<Engine::ISubscriber<StateBroadcastMessage>> subscriber)
{
    _subscriber = std::move(subscriber);
}

void WaitUntilStateMessage::Initialize(States::IState& state)
{
    _isDisposed = false;
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    auto* host = dynamic_cast<Core::CoreComponent*>(&state);
    if (host == nullptr || _subscriber == nullptr)
    {
        throw Engine::InvalidOperationException("The message wait needs an injected state component");
    }
    // Cleared at each start, so a restart with an empty or broken Regex cannot go on with the
    // former pattern.
    _pattern.reset();
    _isPatternValid = true;
    if (!Regex.empty())
    {
        try
        {
            _pattern.emplace(Regex, std::regex::ECMAScript);
        }
        catch (const std::regex_error& error)
        {
            // Once here, instead of an error for every message that would meet it.
            _isPatternValid = false;
            Logging::Log::Error("The message pattern \"" + Regex + "\" of the wait at " + ScenePathOf(state) +
                                " is invalid and matches nothing: " + error.what());
        }
    }
    // The bag is captured by value as the mark of this start: a later Initialize replaces the
    // member, and the comparison after the frame then fails.
    host->Run([this, &state, bag = _compositeDisposable](Engine::CancellationToken token)
              { return StartNextFrame(state, bag, token); })
        .Forget();
}

Engine::Task<void> WaitUntilStateMessage::StartNextFrame(States::IState& state,
                                                         std::shared_ptr<Engine::CompositeDisposable> bag,
                                                         Engine::CancellationToken token)
{
    co_await Engine::NextFrame(token);
    // Left within the frame, or left and entered again: that start is not this one's to finish.
    if (_isDisposed || bag != _compositeDisposable)
    {
        co_return;
    }
    bag->Add(_subscriber->Subscribe(
        [this, &state](const StateBroadcastMessage& message)
        {
            if (_isDisposed || !Matches(message.Message))
            {
                return;
            }
            // Written before the signal, so whatever the completion leads to can already read the
            // text.
            StateScopes::ControllerOf(state).GetVariableScope().SetString(VariableName, message.Message);
            InvokeOnComplete();
        }));
}

bool WaitUntilStateMessage::Matches(const std::string& text) const
{
    // A failed compile leaves _pattern empty just as an empty Regex does; without this test it
    // would match every message.
    if (!_isPatternValid)
    {
        return false;
    }
    // A part of the text is enough: "door" accepts "open door 2", while "^door$" accepts only
    // "door".
    return !_pattern.has_value() || std::regex_search(text, *_pattern);
}

void WaitUntilStateMessage::Dispose()
{
    _isDisposed = true;
    _compositeDisposable->Dispose();
}

}  // namespace Quorvane::Entities::StateController::Conditions
