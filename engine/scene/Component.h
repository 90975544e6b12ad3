#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine
{

class ComponentList;
class SceneManager;
class SceneObject;
class Transform;

// Which per-frame hooks a component class overrides. Worked out at compile time by
// Component::TraitsOf<T>() when the component is added, so that only classes that override
// Update (or LateUpdate) take part in the per-frame dispatch.
struct ComponentTraits
{
    bool Updates = false;
    bool LateUpdates = false;
};

namespace Detail
{

// One per component class; its address names the exact class a component was created as, so that
// a query for a final class compares one pointer instead of walking the class hierarchy.
template <class T>
inline constexpr char ComponentTypeKey = 0;

}  // namespace Detail

// Base of every component: behaviour attached to a scene object. A component is created only by
// SceneObject::AddComponent<T>(args...) (and GetOrAddComponent), which is the one creation path;
// the object owns it through a std::shared_ptr, everyone else holds it through Engine::Ref<T>.
// Its constructor runs before it is attached, so set-up that needs the object belongs in Awake.
//
// Lifecycle. Every hook is virtual and empty by default; override the ones you need, in a public
// section (AddComponent must be able to see which per-frame hooks a class overrides). Only the
// scene calls them, on the main thread:
//   Awake        once, when the object is first active in the hierarchy: inside AddComponent if it
//                already is, otherwise when the object (or an ancestor) is activated. Components
//                of an object that was never active do not run at all. Awake runs whether or not
//                the component itself is enabled.
//   OnEnable     right after Awake if the component is enabled, and again on every later change
//                to "active and enabled": SetEnabled(true), or activation in the hierarchy.
//   Start        once, at the loop's Start phase of the first frame after the component was
//                first enabled (a component enabled during that frame's Start phase waits for the
//                next one), and always before its first Update. A component disabled before its
//                start waits until it is enabled again.
//   Update       every frame's Update phase while active and enabled, after its Start.
//   LateUpdate   every frame's LateUpdate phase likewise.
//   OnDisable    on every change from "active and enabled" to not, and before OnDestroy.
//   OnDestroy    once, at the end of the frame the component (or its object) was destroyed, or
//                at once for DestroyImmediate. It runs for every destroyed component, also one on
//                an object that was never active, so that whatever it set up when it was injected
//                gets released.
//   OnApplicationFocus / OnApplicationPause
//                when the application gains or loses focus or is paused or resumed, for every
//                active and enabled component.
//
// Per-frame order: Update and LateUpdate run in the order in which components joined the frame,
// that is, finished their Start or were enabled again after it. A component added, enabled or
// started during a phase first runs in the next frame. Activation and deactivation walk the
// hierarchy depth-first, an object before its children, and an object's components in the order
// they were added. An exception thrown by a hook is logged at Error with the component's type and
// scene path (Describe) and the component as context, and the frame goes on (CallbackGuard.h).
class Component : public Object, public std::enable_shared_from_this<Component>
{
public:
    Component();
    ~Component() override;

    // The name of the object the component sits on ("" once it no longer sits on one).
    std::string GetName() const override;
    // The component's type and where it sits ("Spinner at /Level/Props/Tree"; only the type once it
    // no longer sits on an object), for log lines about it.
    std::string Describe() const;
    // True from Destroy or DestroyImmediate on (or the object's Destroy) onwards.
    bool IsDestroyed() const override { return _destroyed; }

    // The object the component sits on. Valid from AddComponent until the component is released
    // from its object (the end of the frame of its destruction, or DestroyImmediate).
    SceneObject& GetSceneObject() const;
    Transform& GetTransform() const;
    // The first live component of type T (a class or an interface) on the same object.
    template <class T>
    T* GetComponent() const;

    // The component's own flag; a disabled component gets no Start, Update or LateUpdate.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, not destroyed, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Which per-frame hooks T overrides. T's own or an intermediate base's override both count.
    template <class T>
    static constexpr ComponentTraits TraitsOf()
    {
        static_assert(std::is_base_of_v<Component, T>, "Components derive from Engine::Component");
        return {!std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>};
    }

private:
    friend class ComponentList;
    friend class SceneManager;
    friend class SceneObject;
    friend void DestroyImmediate(Component& component);

    SceneObject* _owner = nullptr;
    // Detail::ComponentTypeKey of the class AddComponent created.
    const void* _typeKey = nullptr;
    ComponentTraits _traits;
    // Position in each of the scene manager's lists (start, update, late update); -1 when absent.
    std::array<std::int32_t, 3> _listSlots{-1, -1, -1};
    bool _enabled = true;
    bool _awoken = false;
    // OnEnable ran and its OnDisable has not yet.
    bool _enabledState = false;
    bool _started = false;
    bool _destroyed = false;
    bool _destroyHooksRan = false;
};

}  // namespace Engine

// The component templates above use the object, and the object's templates use the component:
// the object's header comes last so that either header can be included first.
#include "engine/scene/SceneObject.h"
