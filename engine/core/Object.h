#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

// Base of every engine object (scene objects and components). Gives each a process-unique,
// never reused instance id, so that caches and throttles can key on identity without holding raw
// addresses that a later object could reuse.
class Object
{
public:
    Object();
    virtual ~Object() = default;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceId() const { return _instanceId; }

    // The name shown in logs and used by name lookups.
    virtual std::string GetName() const = 0;

    // True once the object was destroyed (at once, not only when its memory is released).
    virtual bool IsDestroyed() const = 0;

private:
    std::int64_t _instanceId;
};

}  // namespace Engine
