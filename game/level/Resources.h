#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "game/level/EResourceType.h"
#include "game/level/Resource.h"

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Services
{

// A bag of level resource amounts: requirements, rewards, task reservations, worker bags and the
// level's stock. Entries enumerate in the order their types were first inserted. A count may be
// zero or negative and nothing clamps it, but every sum stops at the limits of a 32-bit count.
//
// Saved as {"_resources":{"Food":3,"Materials":0}}: a count outside the 32-bit range is logged with
// its path and its entry skipped.
class Resources
{
public:
    Resources() = default;
    // Adds each entry in order; two entries of one type add up.
    explicit Resources(std::span<const Resource> resources);
    // The (type, count) pairs in order; two pairs of one type add up.
    Resources(std::initializer_list<std::pair<EResourceType, std::int32_t>> entries);

    // Registers the bag under `name` with its one member "_resources".
    static void RegisterType(Engine::Data::TypeRegistry& registry, std::string name);

    // For each entry: inserts the type at 0 when absent, then adds the count.
    void Push(const Resource& resource);
    void Push(std::span<const Resource> resources);
    void Push(const Resources& resources);
    // For each entry: inserts the type at 0 when absent, then subtracts the count.
    void Pull(const Resource& resource);
    void Pull(std::span<const Resource> resources);
    void Pull(const Resources& resources);

    // True when the type is present with at least `Count`; an absent type is never enough, even
    // for a count of 0 or less.
    bool HasEnough(const Resource& resource) const;
    // True when every entry is enough (true for none).
    bool HasEnough(std::span<const Resource> resources) const;
    // True when every entry of `resources`, zero and negative ones included, is enough here.
    bool HasEnough(const Resources& resources) const;

    // 0 when absent.
    std::int32_t GetCount(EResourceType type) const;
    // The present types, zero counts included, in ascending enumeration value.
    std::vector<EResourceType> GetUsedTypes() const;
    // The entries in insertion order.
    const Engine::Data::OrderedMap<EResourceType, std::int32_t>& Enumerate() const { return _resources; }

    Resources Clone() const { return *this; }
    // True when no count is above 0.
    bool IsEmpty() const;
    // Every count negated (a count of the lowest value becomes the highest).
    Resources NegativeCopy() const;
    void Clear() { _resources.Clear(); }

    // "Food=3,Materials=0" in insertion order; empty for an empty bag.
    std::string ToString() const;

private:
    // Adds `amount` to the type's entry, inserting it at 0 first; the sum stops at the 32-bit limits.
    void Add(EResourceType type, std::int64_t amount);

    Engine::Data::OrderedMap<EResourceType, std::int32_t> _resources;
};

}  // namespace Quorvane::Services
