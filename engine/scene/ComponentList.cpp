#include "engine/scene/ComponentList.h"

#include "engine/scene/Component.h"

namespace Engine
{

std::int32_t& ComponentList::Slot(Component& component) const
{
    return component._listSlots[static_cast<std::size_t>(_kind)];
}

bool ComponentList::Contains(const Component& component) const
{
    return component._listSlots[static_cast<std::size_t>(_kind)] >= 0;
}

void ComponentList::Add(Component& component)
{
    auto& slot = Slot(component);
    if (slot >= 0)
    {
        return;
    }
    slot = static_cast<std::int32_t>(_entries.size());
    _entries.push_back(&component);
}

void ComponentList::Remove(Component& component)
{
    auto& slot = Slot(component);
    if (slot < 0)
    {
        return;
    }
    // Always a hole, also outside a walk: removing many components (a scene unload) stays linear,
    // and the next walk compacts once.
    _entries[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++_holes;
}

void ComponentList::Compact()
{
    std::size_t kept = 0;
    for (Component* component : _entries)
    {
        if (component != nullptr)
        {
            Slot(*component) = static_cast<std::int32_t>(kept);
            _entries[kept++] = component;
        }
    }
    _entries.resize(kept);
    _holes = 0;
}

}  // namespace Engine
