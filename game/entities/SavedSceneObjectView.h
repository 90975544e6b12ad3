#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "game/save/ISceneSerializable.h"
#include "game/save/SceneSerializationService.h"

namespace Quorvane::Entities
{

// The common part of the views that keep how a decoration looks in the level's saved state: the
// view registers with the scene serialization service at priority 0 when the level scope starts
// (inactive objects included) until it is disposed, and saves one compact text under its object's
// persistent scene key followed by its own suffix.
class SavedSceneObjectView : public Core::CoreComponent,
                             public Services::ISceneSerializable,
                             public Core::IAutoInject,
                             public Engine::DI::IInjectable,
                             public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void SavedSceneObjectViewConstruct(std::shared_ptr<Services::SceneSerializationService> service);

    void Initialize() override;

    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    std::string Key() const override;

protected:
    explicit SavedSceneObjectView(std::string_view keySuffix) : _keySuffix(keySuffix) {}

    void RaiseChanged() { _onChanged.OnNext(Engine::Unit{}); }
    // The saved object; throws FormatException naming the view's scene path for anything else.
    nlohmann::json ReadText(const std::string& data) const;
    // The "IsActive" member of `saved`, applied to the object; throws FormatException when it is
    // missing or not a bool.
    void RestoreActive(const nlohmann::json& saved, const std::string& data);

private:
    std::string_view _keySuffix;
    std::shared_ptr<Services::SceneSerializationService> _service;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Entities
