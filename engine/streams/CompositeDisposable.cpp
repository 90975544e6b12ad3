/*
 * Releases a group of disposables in insertion order and carries on when one throws. Dispose and
 * Clear walk a list already detached from the bag, so items may change the bag without disturbing
 * the loop.
 */
#include "engine/streams/CompositeDisposable.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine
{

void CompositeDisposable::Add(DisposablePtr item)
{
    if (item == nullptr)
    {
        throw ArgumentNullException("item");
    }
    if (_disposed)
    {
        // An exception from this call reaches the caller of Add; only DisposeInOrder catches and
        // logs.
        item->Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void CompositeDisposable::Dispose()
{
    if (_disposed)
    {
        return;
    }
    _disposed = true;
    // Taken out first, so that an item reaching back into the bag sees it already empty.
    DisposeInOrder(std::exchange(_items, {}));
}

void CompositeDisposable::Clear()
{
    // The disposed flag stays unset, so an item added during this walk is kept for the next Clear
    // or Dispose.
    DisposeInOrder(std::exchange(_items, {}));
}

void CompositeDisposable::DisposeInOrder(const std::vector<DisposablePtr>& items)
{
    for (const auto& item : items)
    {
        try
        {
            item->Dispose();
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string("Disposing an item of a bag failed: ") + error.what());
        }
        catch (...)
        {
            Log::Error("Disposing an item of a bag failed with an unknown error");
        }
    }
}

DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& bag)
{
    if (disposable == nullptr)
    {
        throw ArgumentNullException("disposable");
    }
    bag.Add(disposable);
    return disposable;
}

}  // namespace Engine
