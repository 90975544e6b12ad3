/*
 * Stores a callback and runs it on Dispose; the constructor rejects an empty one, so Dispose calls
 * it unchecked.
 */
#include "framework/core/PerformOnDispose.h"

#include <utility>

#include "engine/core/Exceptions.h"

namespace Quorvane::Core
{

PerformOnDispose::PerformOnDispose(std::function<void()> action) : _action(std::move(action))
{
    if (!_action)
    {
        throw Engine::ArgumentNullException("action");
    }
}

void PerformOnDispose::Dispose()
{
    _action();
}

}  // namespace Quorvane::Core
