#pragma once

#include <memory>
#include <utility>

#include "framework/assets/DisposableResourceHandle.h"

namespace Quorvane::Core
{

// The handle of a resource that needs no release (its owner keeps it loaded regardless).
template <typename T>
class ManagedResourceHandle final : public DisposableResourceHandle<T>
{
public:
    explicit ManagedResourceHandle(std::shared_ptr<const T> object)
        : DisposableResourceHandle<T>(std::move(object))
    {
    }

    ~ManagedResourceHandle() override { this->ReleaseAtDestruction(); }

protected:
    void Release() override {}
};

}  // namespace Quorvane::Core
