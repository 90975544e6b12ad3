#include "framework/core/InjectedComponentRegistry.h"

#include <algorithm>

namespace Quorvane::Core
{

void InjectedComponentRegistry::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<InjectedComponentRegistry>().AsSelf();
}

void InjectedComponentRegistry::Add(Engine::Component& component)
{
    _entries.push_back({Engine::Ref<Engine::Component>(&component), _nextSequence++});
    // Dropping the destroyed once the list has doubled keeps additions amortised constant and the
    // list within twice the live components however many come and go.
    constexpr std::size_t SmallestDrop = 64;
    if (_entries.size() >= SmallestDrop && _entries.size() >= 2 * _entriesAfterLastDrop)
    {
        DropDestroyedEntries();
    }
}

std::size_t InjectedComponentRegistry::Count()
{
    DropDestroyedEntries();
    return _entries.size();
}

const InjectedComponentRegistry::Matches& InjectedComponentRegistry::Update(std::type_index type, Cast cast)
{
    Index& index = _indexes.try_emplace(type, Index{cast, {}, 0}).first->second;
    std::erase_if(index.Live, [](const Match& match) { return match.Component.Get() == nullptr; });
    // Entries are in ascending sequence, so the unseen ones are a tail.
    auto unseen = std::lower_bound(_entries.begin(), _entries.end(), index.NextSequence,
                                   [](const Entry& entry, std::uint64_t sequence)
                                   { return entry.Sequence < sequence; });
    for (; unseen != _entries.end(); ++unseen)
    {
        if (Engine::Component* component = unseen->Component.Get())
        {
            if (void* as = index.CastTo(*component))
            {
                index.Live.push_back({unseen->Component, as});
            }
        }
    }
    index.NextSequence = _nextSequence;
    return index.Live;
}

void InjectedComponentRegistry::DropDestroyedEntries()
{
    std::erase_if(_entries, [](const Entry& entry) { return entry.Component.Get() == nullptr; });
    _entriesAfterLastDrop = _entries.size();
}

}  // namespace Quorvane::Core
