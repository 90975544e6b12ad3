/*
 * Connects the level's variables to its saved state: Initialize registers the store for saving and
 * loading, and SetInt reports its writes.
 */
#include "game/entities/ActionSceneScope.h"

namespace Quorvane::Entities::StateController
{

ActionSceneScope::ActionSceneScope(
    std::shared_ptr<Services::SceneSerializationService> sceneSerializationService)
    : _sceneSerializationService(std::move(sceneSerializationService))
{
}

void ActionSceneScope::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<ActionSceneScope>().AsSelf().As<Services::ISceneSerializable>().As<IVariableScope>();
}

void ActionSceneScope::Initialize()
{
    CoreObject::Initialize();
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(SharedSelf<ActionSceneScope>(), 0));
}

void ActionSceneScope::SetInt(const std::string& name, std::int32_t value)
{
    // Stored before the notification, so a listener that serializes at once writes the new value;
    // setting an equal value notifies too.
    _scope.SetInt(name, value);
    _onChanged.OnNext(Engine::Unit{});
}

}  // namespace Quorvane::Entities::StateController
