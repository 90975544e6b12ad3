#pragma once

#include <functional>
#include <memory>

namespace Engine
{

// Something that releases what it holds when disposed. Subscriptions, registrations and loaded
// assets are handed out as shared IDisposable handles and registered with their owner.
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

namespace Disposable
{

// A disposable that runs `action` on its first Dispose and does nothing afterwards.
DisposablePtr Create(std::function<void()> action);

// A disposable that does nothing.
DisposablePtr Empty();

}  // namespace Disposable

}  // namespace Engine
