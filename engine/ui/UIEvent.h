#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Engine::UI
{

// Identifies one listener of a UIEvent, for RemoveListener. Ids are never reused by one event; 0
// is never a listener.
using ListenerId = std::uint64_t;

// An interface event that widgets raise (a click, a new panel) and listeners join and leave by id.
// Invoke calls the listeners in the order they were added, over a snapshot: a listener added during
// an invocation is first called by the next one, and a listener removed during an invocation is
// not called by it any more. A listener that throws ends the invocation and the exception reaches
// whoever invoked. Main thread only.
template <class... Args>
class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    // Throws ArgumentNullException for an empty listener.
    ListenerId AddListener(Listener listener)
    {
        if (!listener)
        {
            throw ArgumentNullException("listener");
        }
        auto entry = std::make_shared<Entry>(Entry{++_lastId, std::move(listener), true});
        _entries.push_back(entry);
        return entry->Id;
    }

    // Removing an unknown or already removed id does nothing.
    void RemoveListener(ListenerId id)
    {
        const auto it = std::find_if(_entries.begin(), _entries.end(),
                                     [id](const auto& entry) { return entry->Id == id; });
        if (it != _entries.end())
        {
            (*it)->Live = false;
            _entries.erase(it);
        }
    }

    void RemoveAllListeners()
    {
        for (const auto& entry : _entries)
        {
            entry->Live = false;
        }
        _entries.clear();
    }

    int GetListenerCount() const { return static_cast<int>(_entries.size()); }

    void Invoke(Args... args)
    {
        const auto snapshot = _entries;
        for (const auto& entry : snapshot)
        {
            if (entry->Live)
            {
                entry->Callback(args...);
            }
        }
    }

private:
    struct Entry
    {
        ListenerId Id;
        Listener Callback;
        bool Live;
    };

    std::vector<std::shared_ptr<Entry>> _entries;
    ListenerId _lastId = 0;
};

}  // namespace Engine::UI
