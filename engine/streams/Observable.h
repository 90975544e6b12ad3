#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/Exceptions.h"
#include "engine/streams/CompositeDisposable.h"

namespace Engine
{

// The value of a stream that only tells that something happened (a click, a reload).
struct Unit
{
    friend bool operator==(Unit, Unit) { return true; }
};

// The callbacks of one subscription. OnNext is required; OnCompleted may be empty. A source keeps
// the callbacks it was given and never copies them, so a callback may carry the state of its own
// subscription (a counter, the last value seen).
template <typename T>
struct Observer
{
    std::function<void(const T&)> OnNext;
    std::function<void()> OnCompleted;
};

// The pushing side of a stream.
template <typename T>
class IObserver
{
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnCompleted() = 0;
};

template <typename T>
class Observable;

// A stream of values, delivered synchronously on the main thread.
//
// Subscriptions: Subscribe returns the handle that ends the subscription. Disposing it is safe at
// any time, more than once, from inside the subscription's own callbacks, and after the source is
// gone; once disposed, no callback of that subscription runs again. Dropping the handle without
// disposing it leaves the subscription running for as long as its source lives. A callback that
// throws ends the current emission; the exception reaches whoever emitted.
//
// Operators (Where, Select, ...) return cold streams: each subscription to them subscribes to the
// source anew. They keep the source's shared state, not the object that owns it, so an operator's
// result may be kept and subscribed later.
template <typename T>
class IObservable
{
public:
    virtual ~IObservable() = default;

    // Throws ArgumentNullException when `onNext` is empty.
    [[nodiscard]] DisposablePtr Subscribe(std::function<void(const T&)> onNext,
                                          std::function<void()> onCompleted = nullptr) const
    {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }
    [[nodiscard]] DisposablePtr Subscribe(Observer<T> observer) const
    {
        if (!observer.OnNext)
        {
            throw ArgumentNullException("onNext");
        }
        return SubscribeCore(std::move(observer));
    }

    // This stream as a plain value that hides what produces it (the subject or the property
    // behind it); it shares the producer's state and stays valid after the producer is gone.
    virtual Observable<T> AsObservable() const = 0;

    // The values for which `predicate` holds.
    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    // Each value mapped by `selector` (a copyable callable taking `const T&`).
    template <typename Selector>
    auto Select(Selector selector) const
        -> Observable<std::decay_t<std::invoke_result_t<const Selector&, const T&>>>;
    // The first `count` values, then completion; the source subscription ends with the last one.
    // Take(0) completes at once. Throws ArgumentOutOfRangeException for a negative count.
    Observable<T> Take(int count) const;
    // Every value after the first `count`. Throws ArgumentOutOfRangeException for a negative count.
    Observable<T> Skip(int count) const;
    // Values that differ from the one delivered before them (the first always passes).
    Observable<T> DistinctUntilChanged() const requires std::equality_comparable<T>;

protected:
    // Registers `observer` (OnNext already checked). Called for every subscription.
    [[nodiscard]] virtual DisposablePtr SubscribeCore(Observer<T> observer) const = 0;
};

// A stream defined by what subscribing to it does. Copies are cheap and share that definition.
template <typename T>
class Observable final : public IObservable<T>
{
public:
    using SubscribeFunction = std::function<DisposablePtr(Observer<T>)>;

    explicit Observable(SubscribeFunction subscribe)
        : _subscribe(std::make_shared<const SubscribeFunction>(std::move(subscribe)))
    {
    }

    Observable<T> AsObservable() const override { return *this; }

protected:
    [[nodiscard]] DisposablePtr SubscribeCore(Observer<T> observer) const override
    {
        return (*_subscribe)(std::move(observer));
    }

private:
    std::shared_ptr<const SubscribeFunction> _subscribe;
};

namespace Detail
{

// What the callbacks of a Take subscription share with its handle: whether it ended and the
// source subscription to end with it.
class TakeLink final : public IDisposable
{
public:
    bool HasEnded() const { return _ended; }

    // Called once the source subscription exists; it is ended at once when the last value
    // already arrived while subscribing (a property's current value).
    void Attach(DisposablePtr upstream)
    {
        if (_ended)
        {
            upstream->Dispose();
            return;
        }
        _upstream = std::move(upstream);
    }

    void Dispose() override
    {
        _ended = true;
        // Taken out first: the source may call back into this link while it lets go.
        if (auto upstream = std::move(_upstream))
        {
            upstream->Dispose();
        }
    }

private:
    DisposablePtr _upstream;
    bool _ended = false;
};

template <typename F>
struct IsStdFunction : std::false_type
{
};
template <typename Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type
{
};

// True for an empty std::function or a null function pointer; other callables are never empty.
template <typename F>
bool IsEmptyCallable(const F& callable)
{
    if constexpr (std::is_pointer_v<F>)
    {
        return callable == nullptr;
    }
    else if constexpr (IsStdFunction<F>::value)
    {
        return !callable;
    }
    return false;
}

inline void Complete(const std::function<void()>& onCompleted)
{
    if (onCompleted)
    {
        onCompleted();
    }
}

}  // namespace Detail

template <typename T>
Observable<T> IObservable<T>::Where(std::function<bool(const T&)> predicate) const
{
    if (!predicate)
    {
        throw ArgumentNullException("predicate");
    }
    return Observable<T>(
        [source = AsObservable(), predicate = std::move(predicate)](Observer<T> down) -> DisposablePtr
        {
            auto onNext = [next = std::move(down.OnNext), predicate](const T& value)
            {
                if (predicate(value))
                {
                    next(value);
                }
            };
            return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.OnCompleted)});
        });
}

template <typename T>
template <typename Selector>
auto IObservable<T>::Select(Selector selector) const
    -> Observable<std::decay_t<std::invoke_result_t<const Selector&, const T&>>>
{
    using Result = std::decay_t<std::invoke_result_t<const Selector&, const T&>>;
    return Observable<Result>(
        [source = AsObservable(), selector = std::move(selector)](Observer<Result> down) -> DisposablePtr
        {
            auto onNext = [next = std::move(down.OnNext), selector](const T& value)
            { next(selector(value)); };
            return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.OnCompleted)});
        });
}

template <typename T>
Observable<T> IObservable<T>::Take(int count) const
{
    if (count < 0)
    {
        throw ArgumentOutOfRangeException("Take needs a count of zero or more.");
    }
    return Observable<T>(
        [source = AsObservable(), count](Observer<T> down) -> DisposablePtr
        {
            if (count == 0)
            {
                Detail::Complete(down.OnCompleted);
                return Disposable::Empty();
            }
            auto link = std::make_shared<Detail::TakeLink>();
            auto shared = std::make_shared<Observer<T>>(std::move(down));
            auto onNext = [link, shared, remaining = count](const T& value) mutable
            {
                if (link->HasEnded())
                {
                    return;
                }
                if (--remaining > 0)
                {
                    shared->OnNext(value);
                    return;
                }
                // Ended before delivering, so that a value emitted again from the handler is not
                // taken as well.
                link->Dispose();
                shared->OnNext(value);
                Detail::Complete(shared->OnCompleted);
            };
            auto onCompleted = [link, shared]
            {
                if (!link->HasEnded())
                {
                    link->Dispose();
                    Detail::Complete(shared->OnCompleted);
                }
            };
            link->Attach(source.Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)}));
            return link;
        });
}

template <typename T>
Observable<T> IObservable<T>::Skip(int count) const
{
    if (count < 0)
    {
        throw ArgumentOutOfRangeException("Skip needs a count of zero or more.");
    }
    return Observable<T>(
        [source = AsObservable(), count](Observer<T> down) -> DisposablePtr
        {
            auto onNext = [next = std::move(down.OnNext), left = count](const T& value) mutable
            {
                if (left > 0)
                {
                    --left;
                    return;
                }
                next(value);
            };
            return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.OnCompleted)});
        });
}

template <typename T>
Observable<T> IObservable<T>::DistinctUntilChanged() const requires std::equality_comparable<T>
{
    return Observable<T>(
        [source = AsObservable()](Observer<T> down) -> DisposablePtr
        {
            auto onNext = [next = std::move(down.OnNext), last = std::optional<T>()](const T& value) mutable
            {
                if (last.has_value() && *last == value)
                {
                    return;
                }
                last = value;
                next(value);
            };
            return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.OnCompleted)});
        });
}

// The values of every source as they come, subscribed in the order given; completes once all of
// them completed (at once when there are none). Disposing ends every source subscription.
template <typename T>
Observable<T> Merge(std::vector<Observable<T>> sources)
{
    return Observable<T>(
        [sources = std::move(sources)](Observer<T> down) -> DisposablePtr
        {
            struct State
            {
                Observer<T> Down;
                std::size_t Running;
            };
            auto state = std::make_shared<State>(State{std::move(down), sources.size()});
            if (sources.empty())
            {
                Detail::Complete(state->Down.OnCompleted);
                return Disposable::Empty();
            }
            auto subscriptions = std::make_shared<CompositeDisposable>();
            for (const auto& source : sources)
            {
                subscriptions->Add(source.Subscribe([state](const T& value) { state->Down.OnNext(value); },
                                                    [state]
                                                    {
                                                        if (--state->Running == 0)
                                                        {
                                                            Detail::Complete(state->Down.OnCompleted);
                                                        }
                                                    }));
            }
            return subscriptions;
        });
}

template <typename T, typename... Rest>
Observable<T> Merge(const IObservable<T>& first, const Rest&... rest)
{
    return Merge(std::vector<Observable<T>>{first.AsObservable(), rest.AsObservable()...});
}

// A cold stream over an event that takes handlers. Each subscription registers its own handler
// through `addHandler(std::function<void(const T&)>)`, which returns the token the event needs to
// remove it again; disposing the subscription calls `removeHandler(token)` once. The stream never
// completes. Both callables are kept by the stream (and so must stay valid while it is used).
template <typename T, typename AddHandler, typename RemoveHandler>
Observable<T> FromEvent(AddHandler addHandler, RemoveHandler removeHandler)
{
    using Handler = std::function<void(const T&)>;
    using Token = std::decay_t<std::invoke_result_t<const AddHandler&, Handler>>;
    static_assert(!std::is_void_v<Token>, "FromEvent needs an addHandler that returns a removal token");
    if (Detail::IsEmptyCallable(addHandler))
    {
        throw ArgumentNullException("addHandler");
    }
    if (Detail::IsEmptyCallable(removeHandler))
    {
        throw ArgumentNullException("removeHandler");
    }
    return Observable<T>(
        [addHandler = std::move(addHandler), removeHandler = std::move(removeHandler)](Observer<T> down)
        {
            auto token = addHandler(Handler(std::move(down.OnNext)));
            return Disposable::Create([removeHandler, token = std::move(token)] { removeHandler(token); });
        });
}

}  // namespace Engine
