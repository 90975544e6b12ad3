/*
 * Collects member signals until the number of distinct indices equals the number of entries in
 * Conditions. Live signals arrive through OnConditionMet and saved ones through Deserialize. Both
 * pass through Count, which keeps the list free of duplicates, so comparing sizes is enough.
 * Deserialize has to follow Initialize, which empties the list.
 */
#include "game/entities/WaitUntilCompositeAndCondition.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/data/JsonParser.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilCompositeAndCondition::Initialize(States::IState& state)
{
    // A visit starts from nothing met; a resume adds the saved ones after this start.
    _completedConditions.clear();
    // Has to come after the clear: a member can signal during its own start, and that index would
    // otherwise be wiped.
    WaitUntilCompositeCondition::Initialize(state);
}

void WaitUntilCompositeAndCondition::OnConditionMet(std::size_t index)
{
    // A repeat stops here, so a member that signals again after the last one was met does not
    // complete the composite a second time.
    if (Count(static_cast<std::int32_t>(index)))
    {
        CheckCompletion();
    }
}

bool WaitUntilCompositeAndCondition::Count(std::int32_t index)
{
    if (std::find(_completedConditions.begin(), _completedConditions.end(), index) !=
        _completedConditions.end())
    {
        return false;
    }
    _completedConditions.push_back(index);
    return true;
}

void WaitUntilCompositeAndCondition::CheckCompletion()
{
    if (_completedConditions.size() == Conditions.size())
    {
        InvokeOnComplete();
    }
}

std::string WaitUntilCompositeAndCondition::Serialize()
{
    nlohmann::json saved = nlohmann::json::object();
    saved["CompletedConditions"] = _completedConditions;
    return saved.dump();
}

void WaitUntilCompositeAndCondition::Deserialize(const std::string& data)
{
    if (data.empty())
    {
        return;
    }
    const Engine::Data::JsonParseResult<nlohmann::json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::json>(data);
    // A failed parse and a non-object value both become end(), so the test below handles them
    // together with a missing key.
    const auto saved = parsed.Ok() && parsed.Value.is_object() ? parsed.Value.find("CompletedConditions")
                                                               : parsed.Value.end();
    if (saved == parsed.Value.end() || !saved->is_array())
    {
        Logging::Log::Error("The met conditions of a composite wait cannot be read: " + data);
        return;
    }
    for (const nlohmann::json& entry : *saved)
    {
        if (!entry.is_number_integer() || entry.get<std::int64_t>() < 0 ||
            entry.get<std::int64_t>() >= static_cast<std::int64_t>(Conditions.size()))
        {
            Logging::Log::Error("A saved met condition names no member of the composite wait: " +
                                entry.dump());
            continue;
        }
        (void)Count(entry.get<std::int32_t>());
    }
    // With three members, 1 met during the start and [0,2] saved, the list becomes [1,0,2] and 3
    // == 3 signals. A saved index 3 would have been skipped, as the valid ones end at 2.
    CheckCompletion();
}

}  // namespace Quorvane::Entities::StateController::Conditions
