#include "engine/Runtime.h"

#include "engine/core/Assert.h"

namespace Engine
{

namespace
{
thread_local Runtime* t_current = nullptr;
}

Runtime::Runtime() : _previous(t_current)
{
    t_current = this;
}

Runtime::~Runtime()
{
    if (t_current == this)
    {
        t_current = _previous;
    }
}

Runtime& Runtime::Current()
{
    ENGINE_ASSERT(t_current != nullptr, "No engine runtime exists");
    return *t_current;
}

bool Runtime::HasCurrent()
{
    return t_current != nullptr;
}

}  // namespace Engine
