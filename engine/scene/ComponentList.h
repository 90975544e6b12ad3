#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{

class Component;

// The scene manager's lists of components that are waiting for their start or run every frame.
enum class EComponentList : std::uint8_t
{
    Start,
    Update,
    LateUpdate,
};

// An ordered list of components that tolerates changes while it is being walked: an added
// component is appended and first visited by the next ForEach, a removed one leaves a hole that is
// never visited and is compacted away after the walk. Each component records its own slot, so
// adding, removing and testing membership are O(1). The list does not own its components: the
// scene removes a component before it can be released.
class ComponentList
{
public:
    explicit ComponentList(EComponentList kind) : _kind(kind) {}
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    bool Contains(const Component& component) const;
    // Appends the component unless it is already listed.
    void Add(Component& component);
    // Drops the component if it is listed.
    void Remove(Component& component);
    // Live entries (tests and diagnostics).
    std::size_t Count() const { return _entries.size() - _holes; }

    // Calls visit(Component&) for the components listed when the walk began, in order, skipping
    // those removed since. `visit` must not throw.
    template <class F>
    void ForEach(F&& visit)
    {
        const std::size_t count = _entries.size();
        ++_walks;
        for (std::size_t i = 0; i < count; ++i)
        {
            // Indexed on purpose: `visit` may append, which can move the storage.
            Component* component = _entries[i];
            // Components live in separate allocations: ask for the next ones ahead of time so
            // the walk does not wait on each in turn.
            if (i + PrefetchDistance < count)
            {
                __builtin_prefetch(_entries[i + PrefetchDistance]);
            }
            if (component != nullptr)
            {
                visit(*component);
            }
        }
        if (--_walks == 0 && _holes > 0)
        {
            Compact();
        }
    }

private:
    static constexpr std::size_t PrefetchDistance = 8;

    std::int32_t& Slot(Component& component) const;
    void Compact();

    EComponentList _kind;
    std::vector<Component*> _entries;
    std::size_t _holes = 0;
    int _walks = 0;
};

}  // namespace Engine
