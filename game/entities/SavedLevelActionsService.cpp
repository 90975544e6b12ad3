/*
 * Holds pending actions in an id-keyed map, writes them as one typed JSON list and executes the
 * list it reads back. Pushing and removing change the map and then signal _onChanged. Reading runs
 * the parsed actions directly and leaves both the map and the id counter as they were.
 */
#include "game/entities/SavedLevelActionsService.h"

#include <exception>
#include <vector>

#include "engine/data/JsonSerializer.h"
#include "framework/logging/Log.h"
#include "game/save/SceneSerializationService.h"

namespace Quorvane::Services
{
namespace
{

using SavedActions = std::vector<std::shared_ptr<BaseSavedAction>>;

}  // namespace

SavedLevelActionsService::SavedLevelActionsService(
    std::shared_ptr<SceneSerializationService> sceneSerializationService,
    Engine::DI::IObjectResolver& resolver, std::shared_ptr<Engine::Data::TypeRegistry> registry)
    : _sceneSerializationService(std::move(sceneSerializationService))
    , _resolver(resolver)
    , _registry(std::move(registry))
{
}

void SavedLevelActionsService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<SavedLevelActionsService>().AsSelf().As<ISceneSerializable>();
}

void SavedLevelActionsService::Initialize()
{
    CoreObject::Initialize();
    RegisterDisposable(
        _sceneSerializationService->RegisterSerializable(SharedSelf<SavedLevelActionsService>(), Priority));
}

std::int32_t SavedLevelActionsService::PushAction(std::shared_ptr<BaseSavedAction> action)
{
    // Incremented before use, so 0 is never handed out: push, push, remove 1, push yields ids 1, 2
    // and 3.
    ++_currentId;
    _actions.Set(_currentId, std::move(action));
    _onChanged.OnNext(Engine::Unit{});
    return _currentId;
}

void SavedLevelActionsService::RemoveAction(std::int32_t id)
{
    _actions.Erase(id);
    _onChanged.OnNext(Engine::Unit{});
}

std::string SavedLevelActionsService::Serialize()
{
    SavedActions actions;
    for (const auto& [id, action] : _actions)
    {
        // Ids are not written, so an id means something only to the service instance that issued
        // it.
        actions.push_back(action);
    }
    return Engine::Data::JsonSerializer(*_registry).WriteTypedCompact(actions);
}

void SavedLevelActionsService::Deserialize(const std::string& data)
{
    Logging::Log::Info("Deserializing actions: " + data);
    const std::shared_ptr<SavedActions> actions =
        Engine::Data::JsonSerializer(*_registry).ReadTyped<SavedActions>(data);
    if (actions == nullptr)
    {
        return;
    }
    for (const std::shared_ptr<BaseSavedAction>& action : *actions)
    {
        // Calling through a null pointer is not an exception the catch below could handle, so null
        // elements are passed over first.
        if (action == nullptr)
        {
            continue;
        }
        // A promise that cannot be kept any more must not cost the ones after it.
        try
        {
            // The loop walks the local parsed list, so an action that pushes or removes through
            // this service cannot disturb the iteration.
            action->Execute(_resolver);
        }
        catch (const std::exception& error)
        {
            Logging::Log::Error(std::string("A saved level action failed: ") + error.what());
        }
    }
}

}  // namespace Quorvane::Services
