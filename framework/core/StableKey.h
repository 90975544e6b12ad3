#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Core
{

// How the keyed utilities (RateLimiter, DynamicCache) store a key. Values (numbers, enumerations,
// texts, ids) are stored as themselves. A scene object or component is keyed by an Engine::Ref to
// it and stored by its instance id, which no later object reuses; a raw pointer is refused at
// compile time, since a new object may be given the address of a released one.
template <typename T>
struct StableKey
{
    static_assert(!std::is_pointer_v<T>,
                  "Key engine objects by Engine::Ref or instance id, never by address");
    using Type = T;
    static const T& Of(const T& key) { return key; }
};

template <typename U>
struct StableKey<Engine::Ref<U>>
{
    using Type = std::int64_t;
    // Throws ArgumentNullException when the handle reads none.
    static std::int64_t Of(const Engine::Ref<U>& key)
    {
        const auto id = TryOf(key);
        if (!id.has_value())
        {
            throw Engine::ArgumentNullException("key");
        }
        return *id;
    }

    // None when the handle reads none.
    static std::optional<std::int64_t> TryOf(const Engine::Ref<U>& key)
    {
        U* target = key.Get();
        if (target == nullptr)
        {
            return std::nullopt;
        }
        if constexpr (std::is_base_of_v<Engine::Object, U>)
        {
            return static_cast<const Engine::Object*>(target)->GetInstanceId();
        }
        else
        {
            // A handle only ever points at a scene object or a component.
            return dynamic_cast<const Engine::Object&>(*target).GetInstanceId();
        }
    }
};

}  // namespace Quorvane::Core
