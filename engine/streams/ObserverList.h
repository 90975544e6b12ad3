#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/streams/Observable.h"

namespace Engine::Detail
{

// The subscribers of one stream, in order of subscription. Copies of a list are handles on the
// same subscribers (a subject and the streams made from it share one list).
//
// Emission walks a snapshot of the subscribers taken when it starts, so handlers may subscribe,
// unsubscribe (themselves or others) and emit again. A subscriber added during an emission first
// hears the next one; a subscriber removed during an emission is not called again, also not later
// in that emission. The snapshot is the list itself, shared while an emission runs: adding or
// removing copies it only when an emission holds it, so a plain emission allocates nothing.
//
// When the last handle on the list goes, every subscription lets go of its callbacks, which ends
// any reference cycle through them.
template <typename T>
class ObserverList
{
public:
    ObserverList() : _core(std::make_shared<Core>()) {}

    // Adds a subscriber and returns its subscription handle. On a completed list it only runs the
    // completion and returns an empty handle.
    [[nodiscard]] DisposablePtr Add(Observer<T> observer) const
    {
        if (_core->Completed)
        {
            Detail::Complete(observer.OnCompleted);
            return Disposable::Empty();
        }
        return Insert(std::move(observer));
    }

    // As Add, and hands `current` to the new subscriber at once. The subscriber is registered
    // first, so a value emitted from inside that first call reaches it as well.
    [[nodiscard]] DisposablePtr AddAndSend(Observer<T> observer, const T& current) const
    {
        if (_core->Completed)
        {
            Detail::Complete(observer.OnCompleted);
            return Disposable::Empty();
        }
        auto entry = Insert(std::move(observer));
        try
        {
            entry->Send(current);
        }
        catch (...)
        {
            // The caller never receives the handle, so the subscription must not stay behind.
            entry->Dispose();
            throw;
        }
        return entry;
    }

    // Delivers `value` to every current subscriber in order; does nothing once completed.
    void Next(const T& value) const
    {
        if (_core->Completed)
        {
            return;
        }
        const auto snapshot = _core->Subscribers;
        for (const auto& entry : *snapshot)
        {
            entry->Send(value);
        }
    }

    // Completes every current subscriber in order and drops them all; later Next calls do
    // nothing and later subscribers only get the completion. Completing twice does nothing.
    void Complete() const
    {
        if (_core->Completed)
        {
            return;
        }
        _core->Completed = true;
        const auto snapshot = std::exchange(_core->Subscribers, std::make_shared<Entries>());
        for (const auto& entry : *snapshot)
        {
            entry->SendCompleted();
        }
    }

    bool IsCompleted() const { return _core->Completed; }
    bool HasObservers() const { return !_core->Subscribers->empty(); }

private:
    class Entry;
    using Entries = std::vector<std::shared_ptr<Entry>>;

    struct Core
    {
        std::shared_ptr<Entries> Subscribers = std::make_shared<Entries>();
        bool Completed = false;

        ~Core()
        {
            for (const auto& entry : *Subscribers)
            {
                entry->Release();
            }
        }

        // The subscriber vector, copied first when a running emission still walks it.
        Entries& Writable()
        {
            if (Subscribers.use_count() > 1)
            {
                Subscribers = std::make_shared<Entries>(*Subscribers);
            }
            return *Subscribers;
        }

        void Remove(const Entry* entry)
        {
            auto& entries = Writable();
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [entry](const std::shared_ptr<Entry>& e) { return e.get() == entry; });
            if (it != entries.end())
            {
                entries.erase(it);
            }
        }
    };

    // One subscription, and its handle. Its callbacks are released once it is inactive and none
    // of them is running, so a handler may end its own subscription.
    class Entry final : public IDisposable
    {
    public:
        Entry(Observer<T> observer, std::weak_ptr<Core> core)
            : _observer(std::move(observer))
            , _core(std::move(core))
        {
        }

        void Dispose() override
        {
            if (!_active)
            {
                return;
            }
            _active = false;
            if (auto core = _core.lock())
            {
                core->Remove(this);
            }
            ReleaseWhenIdle();
        }

        void Send(const T& value)
        {
            if (!_active)
            {
                return;
            }
            Running running(*this);
            _observer.OnNext(value);
        }

        void SendCompleted()
        {
            if (!_active)
            {
                return;
            }
            _active = false;
            Running running(*this);
            Detail::Complete(_observer.OnCompleted);
        }

        // The stream is gone: nothing will be delivered any more.
        void Release()
        {
            _active = false;
            ReleaseWhenIdle();
        }

    private:
        class Running
        {
        public:
            explicit Running(Entry& entry) : _entry(entry) { ++_entry._depth; }
            ~Running()
            {
                --_entry._depth;
                _entry.ReleaseWhenIdle();
            }
            Running(const Running&) = delete;
            Running& operator=(const Running&) = delete;

        private:
            Entry& _entry;
        };

        void ReleaseWhenIdle()
        {
            if (_active || _depth > 0)
            {
                return;
            }
            // Swapped out first: destroying the callbacks may run code that reaches this entry.
            Observer<T> released;
            std::swap(released, _observer);
        }

        Observer<T> _observer;
        std::weak_ptr<Core> _core;
        int _depth = 0;
        bool _active = true;
    };

    std::shared_ptr<Entry> Insert(Observer<T> observer) const
    {
        auto entry = std::make_shared<Entry>(std::move(observer), _core);
        _core->Writable().push_back(entry);
        return entry;
    }

    std::shared_ptr<Core> _core;
};

}  // namespace Engine::Detail
