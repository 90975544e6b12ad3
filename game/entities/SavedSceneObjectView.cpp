/*
 * Supplies what the saved views share: registration, key and checked JSON reading. Inject must run
 * before Initialize, since a view without a service does not register. A derived Deserialize
 * passes its text through ReadText first and then hands the result to RestoreActive.
 */
#include "game/entities/SavedSceneObjectView.h"

#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::Entities
{

void SavedSceneObjectView::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &SavedSceneObjectView::SavedSceneObjectViewConstruct);
}

void SavedSceneObjectView::SavedSceneObjectViewConstruct(
    std::shared_ptr<Services::SceneSerializationService> service)
{
    _service = std::move(service);
}

void SavedSceneObjectView::Initialize()
{
    if (_service != nullptr)
    {
        // The aliasing constructor shares the component's ownership count while pointing at its
        // ISceneSerializable base, so the object never gets a second, independent owner.
        RegisterDisposable(_service->RegisterSerializable(
            std::shared_ptr<Services::ISceneSerializable>(shared_from_this(), this), 0));
    }
}

std::string SavedSceneObjectView::Key() const
{
    // Built anew on each call from the object's current place in the scene. The suffix keeps two
    // different views on one object from sharing a key.
    return Core::Extensions::SceneObjectExtensions::GetScenePathWithSiblingIndex(GetSceneObject()) + "/" +
           std::string(_keySuffix);
}

nlohmann::json SavedSceneObjectView::ReadText(const std::string& data) const
{
    Engine::Data::JsonParseResult<nlohmann::json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::json>(data);
    // Valid JSON such as [] or 5 is refused too, because callers look members up by name.
    if (!parsed.Ok() || !parsed.Value.is_object())
    {
        throw Engine::FormatException(
            "The saved view of " + Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
            " cannot be read: " + data);
    }
    return std::move(parsed.Value);
}

void SavedSceneObjectView::RestoreActive(const nlohmann::json& saved, const std::string& data)
{
    const auto active = saved.find("IsActive");
    // No conversion is made: "IsActive": 1 is a number and throws.
    if (active == saved.end() || !active->is_boolean())
    {
        throw Engine::FormatException(
            "The saved view of " + Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
            " has no activity: " + data);
    }
    GetSceneObject().SetActive(active->get<bool>());
}

}  // namespace Quorvane::Entities
