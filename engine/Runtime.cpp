#include "engine/Runtime.h"

#include <cstdlib>

#include "engine/core/Assert.h"
#include "engine/input/PointerDevice.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/tweens/TweenManager.h"

namespace Engine
{

namespace Detail
{
thread_local constinit Runtime* t_currentRuntime = nullptr;

void NoCurrentRuntime()
{
    ENGINE_ASSERT(false, "No engine runtime exists");
    std::abort();
}
}  // namespace Detail

using Detail::t_currentRuntime;

Runtime::Runtime()
    : _sceneManager(std::make_unique<SceneManager>(_loop))
    , _pointer(std::make_unique<PointerDevice>(_loop))
    , _physics2D(std::make_unique<PhysicsWorld2D>(_loop))
    , _tweenManager(std::make_unique<Tweens::TweenManager>(_loop))
    , _previous(t_currentRuntime)
{
    t_currentRuntime = this;
}

Runtime::~Runtime()
{
    Shutdown();
    _sceneManager.reset();
    _tweenManager.reset();
    if (t_currentRuntime == this)
    {
        t_currentRuntime = _previous;
    }
}

void Runtime::Shutdown()
{
    // While the runtime is still current and still hands out its scene manager: coroutines that
    // unwind and destroy hooks may ask for either. Coroutines go first, while the objects they
    // may touch still stand.
    _loop.Shutdown();
    _tweenManager->Shutdown();
    _sceneManager->DestroyEverything();
}

}  // namespace Engine
