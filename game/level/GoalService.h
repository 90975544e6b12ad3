#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/level/Goal.h"
#include "game/save/ISceneSerializable.h"

namespace Quorvane::Entities
{
class ObjectService;
}

namespace Quorvane::Services
{

class CoreGameAudioService;
class SceneSerializationService;

// The goals of the running level and whether the level is won. At initialisation it takes every
// Goal of the level's scene, inactive objects included, and follows each one: a goal that
// completes is announced on GoalCompleted with the goal-completed sound, and once every goal is
// complete AllGoalCompleted emits once; then both streams complete and the service is finished,
// so a listener that comes later hears nothing. A scene without goals is never won here. Goals
// destroyed during the level no longer count. Which goals are complete survives an interruption
// of the level under the key "goal-service". One instance per level scope; main thread only.
class GoalService final : public Core::CoreObject, public ISceneSerializable
{
public:
    // Goal Id → the goals of that type; keys in order of first appearance, goals in scene order.
    using GoalMap = Engine::Data::OrderedMap<std::string, std::vector<Engine::Ref<Goal>>>;

    using Dependencies =
        Engine::DI::Deps<Entities::ObjectService, SceneSerializationService, CoreGameAudioService>;
    GoalService(std::shared_ptr<Entities::ObjectService> objectService,
                std::shared_ptr<SceneSerializationService> sceneSerializationService,
                std::shared_ptr<CoreGameAudioService> audioService);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Collects the scene's goals, follows them and registers the service for scene saving.
    void Initialize() override;

    const GoalMap& GetGoals() const { return _goals; }
    // Whether the level has goals and every one left of them is complete.
    bool AreAllCompleted() const;
    // One emission per goal that becomes complete.
    const Engine::IObservable<Goal*>& GoalCompleted() const { return _goalCompleted; }
    // Once, when every goal is complete.
    const Engine::IObservable<Engine::Unit>& AllGoalCompleted() const { return _allGoalCompleted; }

    // Never emits: a goal's completion is saved by the object that completes it.
    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    std::string Key() const override { return "goal-service"; }
    // [{"Item1": scene-object key of the goal, "Item2": completed}, ...] in map order, compact.
    std::string Serialize() override;
    // Completes the goals a Serialize text marks complete, in its order, announcing each as it
    // completes. An entry that names no goal of the scene is logged as an error and skipped, so
    // the goals after it are still restored. Throws FormatException for a text that is not such
    // an array, restoring nothing.
    void Deserialize(const std::string& data) override;

private:
    void CollectGoals();
    void HandleCompleted(Goal& goal);
    // The goals not destroyed, in map order.
    std::vector<Goal*> LiveGoals() const;
    Goal* FindGoal(const std::string& sceneKey) const;

    std::shared_ptr<Entities::ObjectService> _objectService;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    std::shared_ptr<CoreGameAudioService> _audioService;
    GoalMap _goals;
    Engine::Subject<Goal*> _goalCompleted;
    Engine::Subject<Engine::Unit> _allGoalCompleted;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Services
