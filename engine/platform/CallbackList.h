#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Disposable.h"

namespace Engine
{

// A list of subscribers to one notification, called in order of subscription. Subscribe hands
// back a disposable that removes the subscriber; it may outlive the list. Invoke calls a snapshot
// of the list: a subscriber added during a call is first called by the next Invoke, and one
// removed during a call is not called afterwards, also within the same Invoke.
template <typename... Args>
class CallbackList
{
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] DisposablePtr Subscribe(Callback callback)
    {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback), true});
        _entries.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        return Disposable::Create(
            [weak]
            {
                if (auto alive = weak.lock())
                {
                    alive->Active = false;
                }
            });
    }

    void Invoke(Args... args)
    {
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) { return !entry->Active; });
        const auto snapshot = _entries;
        for (const auto& entry : snapshot)
        {
            if (entry->Active)
            {
                entry->Function(args...);
            }
        }
    }

private:
    struct Entry
    {
        Callback Function;
        bool Active;
    };

    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace Engine
