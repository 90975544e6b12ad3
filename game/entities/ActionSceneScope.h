#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/entities/IVariableScope.h"
#include "game/entities/VariableScope.h"
#include "game/save/ISceneSerializable.h"
#include "game/save/SceneSerializationService.h"

namespace Quorvane::Entities::StateController
{

// The level's own variable store, shared by every object of the level (actions and conditions at
// Scene scope). It survives an interruption of the level under the key "ActionSceneScope"; a
// resume replaces the whole store by the saved one. One instance per level scope; main thread
// only.
class ActionSceneScope final : public Core::CoreObject,
                               public Services::ISceneSerializable,
                               public IVariableScope
{
public:
    using Dependencies = Engine::DI::Deps<Services::SceneSerializationService>;
    explicit ActionSceneScope(std::shared_ptr<Services::SceneSerializationService> sceneSerializationService);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Registers the store for the level's saved state at priority 0, until the store ends.
    void Initialize() override;

    // Raised by SetInt only: the level's saved state is written again.
    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    std::string Key() const override { return "ActionSceneScope"; }
    // The store's text (VariableScope::ToText).
    std::string Serialize() override { return _scope.ToText(); }
    // Throws FormatException for a text that is no store, keeping the variables it had.
    void Deserialize(const std::string& data) override { _scope.ReadText(data); }

    std::int32_t GetInt(const std::string& name, std::int32_t defaultValue) const override
    {
        return _scope.GetInt(name, defaultValue);
    }
    void SetInt(const std::string& name, std::int32_t value) override;
    // Leaves the saved state as it is: the level's objects store only counts here.
    void SetString(const std::string& name, std::string value) override
    {
        _scope.SetString(name, std::move(value));
    }
    std::string GetString(const std::string& name, const std::string& defaultValue) const override
    {
        return _scope.GetString(name, defaultValue);
    }

private:
    std::shared_ptr<Services::SceneSerializationService> _sceneSerializationService;
    VariableScope _scope;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Entities::StateController
