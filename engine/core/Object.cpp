/*
 * Numbers objects from an atomic counter starting at 1, across threads.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine
{

namespace
{
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace Engine
