#include "engine/Runtime.h"

#include "engine/core/Assert.h"
#include "engine/input/PointerDevice.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{

namespace
{
thread_local Runtime* t_current = nullptr;
}

Runtime::Runtime()
    : _sceneManager(std::make_unique<SceneManager>(_loop))
    , _pointer(std::make_unique<PointerDevice>(_loop))
    , _physics2D(std::make_unique<PhysicsWorld2D>(_loop))
    , _previous(t_current)
{
    t_current = this;
}

Runtime::~Runtime()
{
    // While the runtime is still current and still hands out its scene manager: destroy hooks may
    // ask for either.
    _sceneManager->DestroyEverything();
    _sceneManager.reset();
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
