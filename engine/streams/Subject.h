#pragma once

#include "engine/streams/Observable.h"
#include "engine/streams/ObserverList.h"

namespace Engine
{

// A stream that its owner pushes values into. Values reach the current subscribers at once, in
// order of subscription, over a snapshot (see Detail::ObserverList for what handlers may do).
//
// OnCompleted ends the stream for good: current subscribers get the completion and are dropped, a
// later OnNext does nothing, and a later subscriber gets only the completion. Destroying the
// subject ends delivery without completing anyone. The owner usually exposes it to others as
// `IObservable<T>&` so that only it can emit.
template <typename T>
class Subject final : public IObservable<T>, public IObserver<T>
{
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) override { _observers.Next(value); }
    void OnCompleted() override { _observers.Complete(); }

    bool HasObservers() const { return _observers.HasObservers(); }

    Observable<T> AsObservable() const override
    {
        return Observable<T>([observers = _observers](Observer<T> observer)
                             { return observers.Add(std::move(observer)); });
    }

protected:
    [[nodiscard]] DisposablePtr SubscribeCore(Observer<T> observer) const override
    {
        return _observers.Add(std::move(observer));
    }

private:
    Detail::ObserverList<T> _observers;
};

}  // namespace Engine
