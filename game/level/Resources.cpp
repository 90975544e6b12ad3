/*
 * A bag of signed counts keyed by resource type. Pushes, pulls and negated copies all go through
 * Add, which creates absent entries and keeps sums within 32 bits; a pull is an Add of the negated
 * count. Counts may fall below 0, which callers use to find shortages, and the queries never
 * create entries.
 */
#include "game/level/Resources.h"

#include <algorithm>
#include <limits>

#include "engine/data/TypeRegistry.h"

namespace Quorvane::Services
{
namespace
{

// Held as 64-bit values because std::clamp needs all its arguments to be of one type, and the sum
// in Add is 64-bit.
constexpr std::int64_t MinCount = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t MaxCount = std::numeric_limits<std::int32_t>::max();

}  // namespace

Resources::Resources(std::span<const Resource> resources)
{
    Push(resources);
}

Resources::Resources(std::initializer_list<std::pair<EResourceType, std::int32_t>> entries)
{
    for (const auto& [type, count] : entries)
    {
        // A type listed twice adds up: Food 2 and Food 3 give Food 5.
        Add(type, count);
    }
}

void Resources::RegisterType(Engine::Data::TypeRegistry& registry, std::string name)
{
    registry.Register<Resources>(std::move(name)).Field("_resources", &Resources::_resources);
}

void Resources::Push(const Resource& resource)
{
    Add(resource.Type, resource.Count);
}

void Resources::Push(std::span<const Resource> resources)
{
    for (const Resource& resource : resources)
    {
        Push(resource);
    }
}

void Resources::Push(const Resources& resources)
{
    // A copy first, so pushing a bag into itself adds each count once.
    const Resources other = resources;
    for (const auto& [type, count] : other._resources)
    {
        Add(type, count);
    }
}

void Resources::Pull(const Resource& resource)
{
    // Widened before the minus sign, since negating the lowest 32-bit value would overflow in 32
    // bits.
    Add(resource.Type, -static_cast<std::int64_t>(resource.Count));
}

void Resources::Pull(std::span<const Resource> resources)
{
    for (const Resource& resource : resources)
    {
        Pull(resource);
    }
}

void Resources::Pull(const Resources& resources)
{
    // The copy keeps the loop off the entries Add is writing when a bag is pulled from itself;
    // Food 3 then ends at 0.
    const Resources other = resources;
    for (const auto& [type, count] : other._resources)
    {
        Add(type, -static_cast<std::int64_t>(count));
    }
}

bool Resources::HasEnough(const Resource& resource) const
{
    const std::int32_t* count = _resources.Find(resource.Type);
    // An absent type fails even for a Count of 0, whereas an entry holding 0 passes.
    return count != nullptr && *count >= resource.Count;
}

bool Resources::HasEnough(std::span<const Resource> resources) const
{
    // Each element is tested alone, without summing: Food 3 listed twice passes against Food 4. An
    // empty span passes.
    return std::all_of(resources.begin(), resources.end(),
                       [this](const Resource& resource) { return HasEnough(resource); });
}

bool Resources::HasEnough(const Resources& resources) const
{
    return std::all_of(resources._resources.begin(), resources._resources.end(),
                       [this](const auto& entry) {
                           return HasEnough(Resource{entry.second, entry.first});
                       });
}

std::int32_t Resources::GetCount(EResourceType type) const
{
    const std::int32_t* count = _resources.Find(type);
    return count == nullptr ? 0 : *count;
}

std::vector<EResourceType> Resources::GetUsedTypes() const
{
    std::vector<EResourceType> types;
    for (const auto& entry : _resources)
    {
        types.push_back(entry.first);
    }
    // Sorted by enum value, unlike the other walks over the bag; types with zero or negative
    // counts are included.
    std::sort(types.begin(), types.end());
    return types;
}

bool Resources::IsEmpty() const
{
    // Empty means no positive count, so a bag with Food 0 and Materials -2 is empty though it has
    // entries.
    return std::none_of(_resources.begin(), _resources.end(),
                        [](const auto& entry) { return entry.second > 0; });
}

Resources Resources::NegativeCopy() const
{
    Resources copy;
    for (const auto& [type, count] : _resources)
    {
        // Negating the lowest 32-bit value ends at the highest one, because Add clamps it.
        copy.Add(type, -static_cast<std::int64_t>(count));
    }
    return copy;
}

std::string Resources::ToString() const
{
    std::string text;
    for (const auto& [type, count] : _resources)
    {
        if (!text.empty())
        {
            text += ',';
        }
        // The qualifier is needed: inside this class a plain ToString would find the member, which
        // takes no argument.
        text += Services::ToString(type) + "=" + std::to_string(count);
    }
    return text;
}

void Resources::Add(EResourceType type, std::int64_t amount)
{
    std::int32_t& count = _resources[type];
    // The sum is done in 64 bits and then clamped, so the highest count plus 1 stays at the
    // highest instead of wrapping. The limits are those of the type, not 0.
    count = static_cast<std::int32_t>(std::clamp(count + amount, MinCount, MaxCount));
}

}  // namespace Quorvane::Services
