/*
 * Answers a component's questions through the object it sits on and passes changes of its enabled
 * flag to the layout and the scene manager. Names and descriptions cope with a missing owner;
 * object access asserts one.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/di/TypeName.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{

Component::Component() = default;
Component::~Component() = default;

std::string Component::GetName() const
{
    return _owner != nullptr ? _owner->GetName() : std::string();
}

std::string Component::Describe() const
{
    // Dereferencing this makes typeid report the most derived class, not Component.
    std::string text = DI::TypeName(typeid(*this));
    if (_owner != nullptr)
    {
        text.append(" at ").append(_owner->GetScenePath());
    }
    return text;
}

SceneObject& Component::GetSceneObject() const
{
    ENGINE_ASSERT(_owner != nullptr, "The component no longer sits on a scene object");
    return *_owner;
}

Transform& Component::GetTransform() const
{
    return GetSceneObject().GetTransform();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    // A component that is not attached yet, for instance inside its own constructor, only records
    // the flag.
    if (_owner != nullptr && !_destroyed)
    {
        RectTransform::MarkLayoutDirty(*_owner);
        _owner->GetSceneManager().RefreshComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && !_destroyed && _owner != nullptr && _owner->IsActiveInHierarchy();
}

}  // namespace Engine
