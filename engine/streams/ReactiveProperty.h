#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/streams/Observable.h"
#include "engine/streams/ObserverList.h"

namespace Engine
{

// When SetValue tells a property's subscribers.
enum class EReactiveNotify : std::uint8_t
{
    OnChange,    // only when the new value differs from the current one
    OnEverySet,  // on every SetValue, also with an unchanged value
};

// A value that can be read at any time and watched: a new subscriber gets the current value at
// once, then every notification. Such a property never completes.
template <typename T>
class IReadOnlyReactiveProperty : public IObservable<T>
{
public:
    virtual const T& Value() const = 0;
};

// The owner's side of a watched value. The notification policy is fixed at construction;
// SetValueAndForceNotify notifies under either policy. Each notification delivers the value it
// was set with, even when a handler sets another value before every subscriber heard it (the
// nested notification then reaches them first). Emission follows the snapshot rules of
// Detail::ObserverList.
template <typename T>
requires std::equality_comparable<T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T>
{
public:
    explicit ReactiveProperty(T initial = T{}, EReactiveNotify notify = EReactiveNotify::OnChange)
        : _state(std::make_shared<State>(std::move(initial)))
        , _notify(notify)
    {
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return _state->Value; }

    void SetValue(T value)
    {
        if (_notify == EReactiveNotify::OnChange && _state->Value == value)
        {
            return;
        }
        SetValueAndForceNotify(std::move(value));
    }

    void SetValueAndForceNotify(T value)
    {
        _state->Value = value;
        _state->Observers.Next(value);
    }

    Observable<T> AsObservable() const override
    {
        return Observable<T>([state = _state](Observer<T> observer)
                             { return state->Subscribe(std::move(observer)); });
    }

protected:
    [[nodiscard]] DisposablePtr SubscribeCore(Observer<T> observer) const override
    {
        return _state->Subscribe(std::move(observer));
    }

private:
    struct State
    {
        explicit State(T value) : Value(std::move(value)) {}

        [[nodiscard]] DisposablePtr Subscribe(Observer<T> observer) const
        {
            // A copy: the first handler may set the property while it still reads its argument.
            const T current = Value;
            return Observers.AddAndSend(std::move(observer), current);
        }

        T Value;
        Detail::ObserverList<T> Observers;
    };

    std::shared_ptr<State> _state;
    EReactiveNotify _notify;
};

}  // namespace Engine
