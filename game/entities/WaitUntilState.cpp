/*
 * Keeps an object waiting until its condition signals or an interaction finishes. Enter starts the
 * condition and Exit stops it; both endings go through TimeoutBarProvider::EndState, each with its
 * own pair of authored follow-up settings. The saved text wraps the condition's own text, and on a
 * resume it must be read after Enter, since starting a condition may reset its progress.
 */
#include "game/entities/WaitUntilState.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonParser.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities::StateController::States
{

void WaitUntilState::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &WaitUntilState::WaitUntilStateConstruct);
}

void WaitUntilState::WaitUntilStateConstruct(Engine::DI::IObjectResolver& resolver)
{
    _resolver = resolver.weak_from_this();
}

void WaitUntilState::InteractFinished()
{
    RaiseInteractFinished();
    TimeoutBarProvider::EndState(*this, AfterInteract, AfterInteractState);
}

void WaitUntilState::Enter()
{
    State::Enter();
    // Without a condition the state is still entered, and a finished interaction can still end it.
    if (Condition == nullptr)
    {
        Logging::Log::Error("The wait at " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
                            " has no condition");
        return;
    }
    // Holding the shared pointer keeps the scope alive during the call below, which receives a
    // bare pointer; that pointer is null when the scope is already gone.
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    (void)TimeoutBarProvider::StartCondition(
        *this, *Condition, resolver.get(),
        [this] { TimeoutBarProvider::EndState(*this, AfterCondition, AfterConditionState); },
        "Can not initialize WaitUntilState: ");
}

void WaitUntilState::Exit()
{
    State::Exit();
    // Runs after an interaction as well, when the condition may still be listening and could
    // otherwise signal into a state that has ended.
    if (Condition != nullptr)
    {
        Condition->Dispose();
    }
}

std::string WaitUntilState::Serialize()
{
    nlohmann::json saved = nlohmann::json::object();
    // The condition's text is stored as a string, not as nested JSON, so its format stays its own
    // affair. An "and" composite with members 0 and 2 met gives
    // {"Condition":"{\"CompletedConditions\":[0,2]}"}.
    saved["Condition"] = Condition != nullptr ? Condition->Serialize() : std::string();
    return saved.dump();
}

void WaitUntilState::Deserialize(const std::string& data)
{
    if (data.empty())
    {
        return;
    }
    const Engine::Data::JsonParseResult<nlohmann::json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::json>(data);
    const auto condition =
        parsed.Ok() && parsed.Value.is_object() ? parsed.Value.find("Condition") : parsed.Value.end();
    // On an unreadable text the condition goes on with the progress it has made since its start.
    if (condition == parsed.Value.end() || !condition->is_string())
    {
        Logging::Log::Error("The saved wait of " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
                            " cannot be read: " + data);
        return;
    }
    if (Condition != nullptr)
    {
        Condition->Deserialize(condition->get<std::string>());
    }
}

}  // namespace Quorvane::Entities::StateController::States
