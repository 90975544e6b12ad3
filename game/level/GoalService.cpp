/*
 * Follows the completion of the level's goals and decides when the level is won. Initialize groups
 * the goals by Id and then subscribes to each. From there a completion, whether from play or from
 * Deserialize, goes through Goal::SetCompleted into HandleCompleted, which announces it and tests
 * AreAllCompleted. The map is filled once and holds weak references, so the win test, saving and
 * lookup read it through LiveGoals.
 */
#include "game/level/GoalService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/ObjectService.h"
#include "game/save/SceneSerializationService.h"

namespace Quorvane::Services
{
namespace
{

using Core::Extensions::SceneObjectExtensions;

}  // namespace

GoalService::GoalService(std::shared_ptr<Entities::ObjectService> objectService,
                         std::shared_ptr<SceneSerializationService> sceneSerializationService,
                         std::shared_ptr<CoreGameAudioService> audioService)
    : _objectService(std::move(objectService))
    , _sceneSerializationService(std::move(sceneSerializationService))
    , _audioService(std::move(audioService))
{
}

void GoalService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<GoalService>().AsSelf().As<ISceneSerializable>();
}

void GoalService::Initialize()
{
    CoreObject::Initialize();
    CollectGoals();
    // The whole map stands before the first subscription: a goal found complete already must not
    // count as the last one while others are still unheard of.
    for (Goal* goal : LiveGoals())
    {
        // Subscribing delivers the current value at once, so a goal that is already complete is
        // handled during Initialize, while an incomplete one sends false and is ignored.
        RegisterDisposable(goal->IsCompleted().Subscribe(
            [this, goal](const bool& completed)
            {
                if (completed)
                {
                    HandleCompleted(*goal);
                }
            }));
    }
    // Registered after the subscriptions, so goals completed by a restore reach HandleCompleted.
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(SharedSelf<GoalService>(), 0));
}

void GoalService::CollectGoals()
{
    for (Goal* goal : _objectService->GetAllGoals())
    {
        // Goals with Ids a, b, a give a two goals and b one, and LiveGoals then lists both a goals
        // before b.
        _goals[goal->Id].emplace_back(goal);
    }
}

void GoalService::HandleCompleted(Goal& goal)
{
    // An Id changed since collection only causes a warning; the completion is still announced and
    // counted.
    if (!_goals.Contains(goal.Id))
    {
        Logging::Log::Warning("Can't find goal id");
    }
    // The last goal is announced here before the win is, so GoalCompleted listeners hear it first.
    _goalCompleted.OnNext(&goal);
    _audioService->PlayGoalCompleted();
    if (AreAllCompleted())
    {
        _allGoalCompleted.OnNext(Engine::Unit{});
        _allGoalCompleted.OnCompleted();
        _goalCompleted.OnCompleted();
    }
}

std::vector<Goal*> GoalService::LiveGoals() const
{
    std::vector<Goal*> live;
    for (const auto& [id, goals] : _goals)
    {
        for (const Engine::Ref<Goal>& goal : goals)
        {
            if (Goal* target = goal.Get())
            {
                live.push_back(target);
            }
        }
    }
    return live;
}

bool GoalService::AreAllCompleted() const
{
    // all_of is true for an empty list, so without this test a level with no goals would be won as
    // soon as it started.
    if (_goals.Empty())
    {
        return false;
    }
    const std::vector<Goal*> live = LiveGoals();
    // With three goals, one destroyed and two complete, this is true.
    return std::all_of(live.begin(), live.end(),
                       [](const Goal* goal) { return goal->IsCompleted().Value(); });
}

Goal* GoalService::FindGoal(const std::string& sceneKey) const
{
    for (Goal* goal : LiveGoals())
    {
        // Must build the key exactly as Serialize does, or saved goals are not found.
        if (SceneObjectExtensions::GetScenePathWithSiblingIndex(goal->GetSceneObject()) == sceneKey)
        {
            return goal;
        }
    }
    return nullptr;
}

std::string GoalService::Serialize()
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Goal* goal : LiveGoals())
    {
        // Keyed by scene path because several goals may share an Id.
        entries.push_back(
            {{"Item1", SceneObjectExtensions::GetScenePathWithSiblingIndex(goal->GetSceneObject())},
             {"Item2", goal->IsCompleted().Value()}});
    }
    return entries.dump();
}

void GoalService::Deserialize(const std::string& data)
{
    Engine::Data::JsonParseResult<nlohmann::json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::json>(data);
    if (!parsed.Ok())
    {
        throw Engine::FormatException("The saved goals cannot be read: " + parsed.Error);
    }
    if (!parsed.Value.is_array())
    {
        throw Engine::FormatException("The saved goals are not an array");
    }
    for (const nlohmann::json& entry : parsed.Value)
    {
        // On an entry that is not an object, find returns end, so a bare number or string is
        // logged and skipped below too.
        const auto path = entry.find("Item1");
        const auto completed = entry.find("Item2");
        if (path == entry.end() || !path->is_string() || completed == entry.end() || !completed->is_boolean())
        {
            Logging::Log::Error("A saved goal entry is not a goal's key and state: " + entry.dump());
            continue;
        }
        // Stopping here would leave every later goal incomplete beside objects restored at their
        // last state, and those goals could then never complete.
        Goal* goal = FindGoal(path->get<std::string>());
        if (goal == nullptr)
        {
            Logging::Log::Error("The saved goal '" + path->get<std::string>() + "' is not in the scene");
            continue;
        }
        // A saved false is left alone: it never undoes a goal that is already complete. A true
        // notifies at once, so the last one can win the level inside this loop.
        if (completed->get<bool>())
        {
            goal->SetCompleted();
        }
    }
}

}  // namespace Quorvane::Services
