#pragma once

#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "engine/bus/MessageBroker.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/entities/StateBroadcastMessage.h"
#include "game/entities/WaitUntilConditionBase.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met by a message broadcast on the level's bus whose text matches Regex, searched anywhere in
// the text (ECMAScript); an empty pattern matches every message. The matching text goes into the
// hosting controller's variable "WaitUntilStateMessage". Listens from one frame after the start.
// A pattern that does not compile is logged once at the start, with the state's scene path, and
// then matches nothing.
class WaitUntilStateMessage final : public WaitUntilConditionBase
{
public:
    // The variable that receives the matching message's text.
    static constexpr const char* VariableName = "WaitUntilStateMessage";

    // Authored.
    std::string Regex;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void WaitUntilStateMessageConstruct(
        std::shared_ptr<Engine::ISubscriber<StateBroadcastMessage>> subscriber);

    // `state` must be a component of the game (its coroutine runs the deferred start).
    void Initialize(States::IState& state) override;
    void Dispose() override;

private:
    Engine::Task<void> StartNextFrame(States::IState& state, std::shared_ptr<Engine::CompositeDisposable> bag,
                                      Engine::CancellationToken token);
    bool Matches(const std::string& text) const;

    std::shared_ptr<Engine::ISubscriber<StateBroadcastMessage>> _subscriber;
    // None for an empty pattern or one that did not compile.
    std::optional<std::regex> _pattern;
    bool _isPatternValid = true;
    bool _isDisposed = false;
};

}  // namespace Quorvane::Entities::StateController::Conditions
