#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace Quorvane::Services
{

// The speed factors running on one walker (boosters and the like), each under the id of what
// applied it. The walker's speed is multiplied by their product.
class SpeedModifiers
{
public:
    // Sets the factor of `id`, replacing the one it had.
    void Add(std::int32_t id, float factor);
    // Drops the factor of `id`; nothing when it has none.
    void Remove(std::int32_t id);
    // The product of every factor, 1 without any. Worked out on the first call after a change
    // and kept until the next one, since the mover asks every frame.
    float GetModifier();

private:
    std::map<std::int32_t, float> _modifiers;
    std::optional<float> _cachedValue;
};

}  // namespace Quorvane::Services
