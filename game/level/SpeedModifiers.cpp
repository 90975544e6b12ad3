/*
 * Multiplies the factors kept per id into one number: Add and Remove drop the cached product, and
 * the next GetModifier rebuilds it.
 */
#include "game/level/SpeedModifiers.h"

namespace Quorvane::Services
{

void SpeedModifiers::Add(std::int32_t id, float factor)
{
    _modifiers[id] = factor;
    _cachedValue.reset();
}

void SpeedModifiers::Remove(std::int32_t id)
{
    _modifiers.erase(id);
    _cachedValue.reset();
}

float SpeedModifiers::GetModifier()
{
    if (!_cachedValue)
    {
        // Factors 1.5 and 2 give 3.
        float product = 1.0f;
        for (const auto& [id, factor] : _modifiers)
        {
            product *= factor;
        }
        _cachedValue = product;
    }
    return *_cachedValue;
}

}  // namespace Quorvane::Services
