#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Disposable.h"

namespace Engine
{

// A bag of disposables that an owner (a service, a component, a state) releases in one go.
//
// Items are kept in order of addition. Dispose marks the bag disposed and then disposes each item
// once, in that order, and lets go of them; disposing again does nothing. An item added to a
// disposed bag is disposed at once instead of being kept. An item that throws while the bag is
// disposed or cleared does not stop the release of the items after it: its error is logged at
// Error and the disposal goes on, so nothing the owner registered is left holding its resource and
// the owner's own teardown (cancelling its token, say) always follows. Items may add to the bag or
// dispose it while it is being disposed.
class CompositeDisposable final : public IDisposable
{
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    // Keeps `item` until the bag is disposed or cleared. Throws ArgumentNullException for a null
    // item, adding nothing.
    void Add(DisposablePtr item);

    void Dispose() override;

    // Disposes the items held now, as Dispose does, but leaves the bag open for new items.
    void Clear();

    std::size_t Count() const { return _items.size(); }
    bool IsDisposed() const { return _disposed; }

private:
    // The one place that decides what a throwing item does to the rest.
    static void DisposeInOrder(const std::vector<DisposablePtr>& items);

    std::vector<DisposablePtr> _items;
    bool _disposed = false;
};

// Adds `disposable` to `bag` and hands it back, so a subscription can be kept and registered in
// one expression. Throws ArgumentNullException for a null disposable.
DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& bag);

}  // namespace Engine
