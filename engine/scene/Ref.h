#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

// A weak handle to a scene object or a component (or to an interface one of them implements). It
// reads none as soon as the target is destroyed, not only once its memory goes, and it never keeps
// the target alive. Two handles are equal when they read the same target, so every handle to a
// destroyed target equals none. Cheap to copy; main thread only.
//
// Get() returns a plain pointer that is valid until the target is released (the end of the frame
// it is destroyed in at the earliest); to hold the target across that, take Lock().
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: none converts implicitly
    // `target` must be a scene object or component (or point into one), or null.
    Ref(T* target)  // NOLINT: a pointer converts implicitly, as to a raw pointer
    {
        if (target != nullptr)
        {
            Assign(Share(target));
        }
    }
    Ref(const std::shared_ptr<T>& target) { Assign(target); }  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other)  // NOLINT: a handle to a derived type converts like its pointer
    {
        if (U* target = other.Get())
        {
            _target = std::shared_ptr<T>(other.Lock(), static_cast<T*>(target));
            _raw = target;
            _object = other._object;
        }
    }

    T* Get() const
    {
        if (_raw == nullptr || _target.expired() || (_object != nullptr && _object->IsDestroyed()))
        {
            return nullptr;
        }
        return _raw;
    }
    // A strong reference to the target, or null when it reads none.
    std::shared_ptr<T> Lock() const { return Get() != nullptr ? _target.lock() : nullptr; }

    T* operator->() const
    {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr, "Dereferenced a Ref that reads none");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    static std::shared_ptr<T> Share(T* target)
    {
        if constexpr (std::is_base_of_v<SceneObject, T>)
        {
            return std::static_pointer_cast<T>(static_cast<SceneObject*>(target)->shared_from_this());
        }
        else if constexpr (std::is_base_of_v<Component, T>)
        {
            return std::static_pointer_cast<T>(static_cast<Component*>(target)->shared_from_this());
        }
        else
        {
            if (auto* component = dynamic_cast<Component*>(target))
            {
                return std::shared_ptr<T>(component->shared_from_this(), target);
            }
            auto* object = dynamic_cast<SceneObject*>(target);
            ENGINE_ASSERT(object != nullptr, "A Ref needs a scene object or a component");
            return std::shared_ptr<T>(object->shared_from_this(), target);
        }
    }

    void Assign(const std::shared_ptr<T>& target)
    {
        _target = target;
        _raw = target.get();
        if constexpr (std::is_base_of_v<Object, T>)
        {
            _object = _raw;
        }
        else
        {
            _object = dynamic_cast<const Object*>(_raw);
        }
    }

    std::weak_ptr<T> _target;
    T* _raw = nullptr;
    // The engine object behind the target, asked whether it was destroyed.
    const Object* _object = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Engine
