#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Disposable.h"
#include "framework/logging/Log.h"

namespace Quorvane::Core
{

// An owning handle on a loaded resource: the holder reads the resource through Object and disposes
// the handle when it no longer needs it (usually by registering it with its owner's bag), and the
// handle releases what keeps the resource loaded exactly once. A handle destroyed without having
// been disposed releases at its destruction, so a forgotten handle still lets its asset go.
//
// The release is once-only: the handle counts as released before Release runs, so a failing
// Release is not retried; its error reaches the caller of Dispose (at destruction it is logged).
// Object stays readable after the release, but the resource may be unloaded by then.
//
// Concrete handles are final and call ReleaseAtDestruction from their destructors: by the time
// this base is destroyed, the subclass that knows how to release is gone. Main thread only.
template <typename T>
class DisposableResourceHandle : public Engine::IDisposable
{
public:
    ~DisposableResourceHandle() override = default;
    DisposableResourceHandle(const DisposableResourceHandle&) = delete;
    DisposableResourceHandle& operator=(const DisposableResourceHandle&) = delete;

    void Dispose() final { ReleaseOnce(); }

    const std::shared_ptr<const T>& Object() const { return _object; }

protected:
    explicit DisposableResourceHandle(std::shared_ptr<const T> object) : _object(std::move(object)) {}

    // Lets go of what keeps the resource loaded; called at most once per handle.
    virtual void Release() = 0;

    void ReleaseAtDestruction() noexcept
    {
        try
        {
            ReleaseOnce();
        }
        catch (const std::exception& error)
        {
            Logging::Log::Error(std::string("Releasing a resource handle failed: ") + error.what());
        }
        catch (...)
        {
            Logging::Log::Error("Releasing a resource handle failed with an unknown error");
        }
    }

private:
    void ReleaseOnce()
    {
        if (_isReleased)
        {
            return;
        }
        _isReleased = true;
        Release();
    }

    bool _isReleased = false;
    std::shared_ptr<const T> _object;
};

}  // namespace Quorvane::Core
