/*
 * Wraps one Resources bag as the level's stock, adding change events and saving. The arithmetic is
 * left to the bag; each mutator here changes it first and emits afterwards, so subscribers read
 * the new counts. Serialize and Deserialize pass the same bag through plain JSON, using the type
 * registry.
 */
#include "game/level/ResourceService.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/data/TypeRegistry.h"
#include "game/save/SceneSerializationService.h"

namespace Quorvane::Services
{

ResourceService::ResourceService(std::shared_ptr<SceneSerializationService> sceneSerializationService,
                                 std::shared_ptr<Engine::Data::TypeRegistry> registry,
                                 const Settings& settings)
    : _sceneSerializationService(std::move(sceneSerializationService))
    , _registry(std::move(registry))
    , _settings(settings)
{
    for (EResourceType type : _settings.DisplayResources)
    {
        // Pushing 0 still creates an entry, which fixes the display types at the front of the
        // order. Start resources then add to them: Food 0 plus a start of 5 gives 5.
        _resources.Push(Resource{0, type});
    }
    _resources.Push(_settings.StartResources);
}

void ResourceService::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    builder.Register<ResourceService>().AsSelf().As<ISceneSerializable>().WithParameter(settings);
}

void ResourceService::Initialize()
{
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(SharedSelf<ResourceService>(), 0));
}

void ResourceService::Push(const Resource& resource)
{
    _resources.Push(resource);
    _onChanged.OnNext({});
}

void ResourceService::Push(std::span<const Resource> resources)
{
    _resources.Push(resources);
    // One emission for the whole batch, so listeners never see it half applied; an empty batch
    // emits too.
    _onChanged.OnNext({});
}

void ResourceService::Push(const Resources& resources)
{
    _resources.Push(resources);
    _onChanged.OnNext({});
}

void ResourceService::Pull(const Resource& resource)
{
    _resources.Pull(resource);
    _onChanged.OnNext({});
}

void ResourceService::Pull(std::span<const Resource> resources)
{
    _resources.Pull(resources);
    _onChanged.OnNext({});
}

void ResourceService::Pull(const Resources& resources)
{
    _resources.Pull(resources);
    _onChanged.OnNext({});
}

std::vector<EResourceType> ResourceService::GetMissingTypes(const Resources& required) const
{
    // Works on a copy and lets it go negative. A stock of Food 5 and Materials 2 against Food 3
    // and Materials 4 leaves 2 and -2, so Materials is missing. A type already below 0 in the
    // stock is listed even if it was not required.
    Resources left = _resources.Clone();
    left.Pull(required);
    std::vector<EResourceType> missing;
    for (const auto& [type, count] : left.Enumerate())
    {
        if (count < 0)
        {
            missing.push_back(type);
        }
    }
    return missing;
}

bool ResourceService::ShouldAlwaysDisplayResource(EResourceType type) const
{
    return std::find(_settings.DisplayResources.begin(), _settings.DisplayResources.end(), type) !=
           _settings.DisplayResources.end();
}

std::string ResourceService::Serialize()
{
    return Engine::Data::JsonSerializer(*_registry).WritePlain(_resources);
}

void ResourceService::Deserialize(const std::string& data)
{
    const std::shared_ptr<Resources> restored =
        Engine::Data::JsonSerializer(*_registry).ReadPlain<Resources>(data);
    // Tested before the assignment, so a failed restore changes nothing and emits nothing.
    if (restored == nullptr)
    {
        throw Engine::InvalidOperationException("The resource stock text holds no stock");
    }
    _resources = *restored;
    // Restored goes first so that its listeners can drop what they held against the old stock
    // before OnChanged listeners read the new one.
    _restored.OnNext({});
    _onChanged.OnNext({});
}

}  // namespace Quorvane::Services
