#pragma once

#include <functional>

#include "engine/core/Disposable.h"

namespace Quorvane::Core
{

// The handle a registration hands back to undo itself: disposing it runs the action. It runs on
// every Dispose, with no once-only flag, so its owner disposes it exactly once (usually by adding
// it to a bag of disposables).
class PerformOnDispose final : public Engine::IDisposable
{
public:
    explicit PerformOnDispose(std::function<void()> action);

    void Dispose() override;

private:
    std::function<void()> _action;
};

}  // namespace Quorvane::Core
