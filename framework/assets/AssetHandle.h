#pragma once

#include <memory>
#include <utility>

#include "engine/assets/AssetOperation.h"
#include "framework/assets/DisposableResourceHandle.h"

namespace Quorvane::Core
{

// The handle of an asset loaded by address: it keeps the load that produced the asset and releases
// it through the asset system, once. A handle made from a plain object has no load and releases
// nothing.
template <typename T>
class AssetHandle final : public DisposableResourceHandle<T>
{
public:
    // From a load that succeeded; the asset is the load's result. Throws InvalidOperationException
    // for a load that has not succeeded (still running, failed or released).
    explicit AssetHandle(Engine::Assets::AssetOperation<T> handle)
        : DisposableResourceHandle<T>(ResultOf(handle))
        , _handle(std::move(handle))
    {
    }

    // From an object that no load keeps.
    explicit AssetHandle(std::shared_ptr<const T> object) : DisposableResourceHandle<T>(std::move(object)) {}

    ~AssetHandle() override { this->ReleaseAtDestruction(); }

    // The load behind the asset; empty for a handle made from an object.
    const Engine::Assets::AssetOperation<T>& Handle() const { return _handle; }

protected:
    void Release() override
    {
        if (_handle.IsValid())
        {
            _handle.Release();
        }
    }

private:
    static std::shared_ptr<const T> ResultOf(const Engine::Assets::AssetOperation<T>& handle)
    {
        if (!handle.IsValid() || handle.Status() != Engine::Assets::EOperationStatus::Succeeded)
        {
            throw Engine::InvalidOperationException("An asset handle needs a load that succeeded");
        }
        return handle.Result();
    }

    Engine::Assets::AssetOperation<T> _handle;
};

}  // namespace Quorvane::Core
