#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/data/JsonSerializer.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/level/Resources.h"
#include "game/save/ISceneSerializable.h"

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Services
{

class SceneSerializationService;

// The level's stock of resources, one per level scope. Tasks pull from it when queued, workers and
// rewards push into it, the resource panel reads it. Each push and pull, and a restore, emits
// OnChanged once, which marks the level for saving. The stock is never clamped: callers test
// HasEnough before they pull. Main thread only.
class ResourceService final : public Core::CoreObject, public ISceneSerializable
{
public:
    // Authored per level.
    struct Settings
    {
        // Always present in the stock and always shown by the resource panel.
        std::vector<EResourceType> DisplayResources{EResourceType::Food, EResourceType::Materials};
        // The level's opening stock.
        std::vector<Resource> StartResources;
    };

    using Dependencies = Engine::DI::Deps<SceneSerializationService, Engine::Data::TypeRegistry, Settings>;

    // The stock holds a 0 entry for each display type in order, then each start entry pushed in
    // order. `registry` holds the level types (RegisterLevelTypes) and outlives the service.
    ResourceService(std::shared_ptr<SceneSerializationService> sceneSerializationService,
                    std::shared_ptr<Engine::Data::TypeRegistry> registry, const Settings& settings);

    // A singleton of `builder`'s scope, as itself and its interfaces, with `settings` bound.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    // Registers with the scene serialization service at priority 0 until disposal.
    void Initialize() override;

    void Push(const Resource& resource);
    void Push(std::span<const Resource> resources);
    void Push(const Resources& resources);
    // The stock may go below 0.
    void Pull(const Resource& resource);
    void Pull(std::span<const Resource> resources);
    void Pull(const Resources& resources);

    bool HasEnough(const Resource& resource) const { return _resources.HasEnough(resource); }
    bool HasEnough(std::span<const Resource> resources) const { return _resources.HasEnough(resources); }
    bool HasEnough(const Resources& resources) const { return _resources.HasEnough(resources); }
    std::int32_t GetCount(EResourceType type) const { return _resources.GetCount(type); }
    std::vector<EResourceType> GetUsedTypes() const { return _resources.GetUsedTypes(); }
    Resources GetResourcesCopy() const { return _resources.Clone(); }
    // The types the stock cannot cover, each once: the stock's types in its order, then the types it
    // lacks in the order of `required`. The stock is unchanged.
    std::vector<EResourceType> GetMissingTypes(const Resources& required) const;
    // True when `type` is one of the display types.
    bool ShouldAlwaysDisplayResource(EResourceType type) const;

    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    // Emits when a restore replaced the whole stock, just before that restore's OnChanged: what
    // was taken from the stock before it no longer counts against it.
    const Engine::IObservable<Engine::Unit>& Restored() const { return _restored; }
    std::string Key() const override { return "resource-service"; }
    // The stock, compact, in insertion order.
    std::string Serialize() override;
    // Replaces the whole stock with the text's bag, then emits Restored and OnChanged. Throws
    // InvalidOperationException for a text that holds no bag, keeping the stock.
    void Deserialize(const std::string& data) override;

private:
    Resources _resources;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    std::shared_ptr<Engine::Data::TypeRegistry> _registry;
    Settings _settings;
    Engine::Subject<Engine::Unit> _onChanged;
    Engine::Subject<Engine::Unit> _restored;
};

}  // namespace Quorvane::Services
