#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/data/OrderedMap.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/entities/SavedActions.h"
#include "game/save/ISceneSerializable.h"

namespace Quorvane::Services
{

class SceneSerializationService;

// The level's pending one-shot actions: effects promised to the level's objects (a runner's
// arrival completing a state, for instance) that must not be lost when the level is interrupted
// before they happen. Each pushed action is kept under an id until its owner removes it; the saved
// level holds every action still kept, and a resume carries each of them out once, after every
// object of the level restored its own state (priority 10000 against the objects' 0). The actions
// a resume reads are not kept: the save that follows holds only what was pushed since. One per
// level scope; main thread only.
class SavedLevelActionsService final : public Core::CoreObject, public ISceneSerializable
{
public:
    // Restored after every object of priority 0.
    static constexpr std::int32_t Priority = 10000;

    using Dependencies =
        Engine::DI::Deps<SceneSerializationService, Engine::DI::IObjectResolver, Engine::Data::TypeRegistry>;
    // `resolver` is the level scope's; `registry` holds the two action records and outlives the
    // service.
    SavedLevelActionsService(std::shared_ptr<SceneSerializationService> sceneSerializationService,
                             Engine::DI::IObjectResolver& resolver,
                             std::shared_ptr<Engine::Data::TypeRegistry> registry);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Registers the service for the level's saved state, at Priority.
    void Initialize() override;

    // Keeps `action` under a new id (1 for the first, never reused within the level) and marks the
    // saved state changed.
    std::int32_t PushAction(std::shared_ptr<BaseSavedAction> action);
    // Forgets the action of `id` (nothing when there is none) and marks the saved state changed.
    void RemoveAction(std::int32_t id);
    // The number of actions kept.
    std::size_t Count() const { return _actions.Size(); }

    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    std::string Key() const override { return "SavedLevelActionsService"; }
    // The kept actions in push order, as a compact typed array: {"$type": "Services.BaseSavedAction[],
    // Quorvane", "$values": [{"$type": "Services.CompleteStateControllerStateSavedAction, Quorvane",
    // "Guid": ...}, ...]}.
    std::string Serialize() override;
    // Logs "Deserializing actions:" with the text at the information level, then carries out each
    // action of a Serialize text once, in its order, each on its own: one that fails (a key no
    // controller has any more) is logged at Error and the next one still runs. Type names resolve
    // only against the registry; an element that does not read is logged and skipped.
    void Deserialize(const std::string& data) override;

private:
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    Engine::DI::IObjectResolver& _resolver;
    std::shared_ptr<Engine::Data::TypeRegistry> _registry;
    Engine::Data::OrderedMap<std::int32_t, std::shared_ptr<BaseSavedAction>> _actions;
    std::int32_t _currentId = 0;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Services
