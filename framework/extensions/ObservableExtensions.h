#pragma once

#include "engine/streams/Observable.h"

namespace Quorvane::Core::Extensions
{

struct ObservableExtensions
{
    // A stream that ends after the first value of `stream`.
    template <class T>
    static Engine::Observable<T> OneShot(const Engine::IObservable<T>& stream)
    {
        return stream.Take(1);
    }
};

}  // namespace Quorvane::Core::Extensions
