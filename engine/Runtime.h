#pragma once

#include <memory>

#include "engine/EngineServices.h"
#include "engine/loop/Loop.h"
#include "engine/render/DebugLines.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine
{

class PhysicsWorld2D;
class PointerDevice;
class SceneManager;
class Runtime;

namespace Tweens
{
class TweenManager;
}

namespace Detail
{
// The current runtime of this thread; read inline because every await asks for it.
extern thread_local constinit Runtime* t_currentRuntime;
[[noreturn]] void NoCurrentRuntime();
}  // namespace Detail

// One running engine: the frame loop and the systems that hang off it (the scene manager, made
// right after the loop so that its phase work runs first in each phase; then the pointer device,
// the 2D physics world, the tween manager, the debug-line recorder and the shader library). The application
// makes one in main; every test makes its own. The most recently constructed live runtime is the current one,
// which awaitables and object creation use when no runtime is named; destroying a runtime makes the previous
// one current again.
//
// Destroying the runtime first shuts the loop down (every coroutine still waiting on it ends
// cancelled and unwinds) and drops the running tweens (whoever awaits their end is cancelled too),
// then destroys every remaining scene object, running their destroy hooks while the runtime is
// still current, so whatever those hooks touch must outlive the runtime.
class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; asserts that one exists.
    static Runtime& Current()
    {
        Runtime* current = Detail::t_currentRuntime;
        if (current == nullptr) [[unlikely]]
        {
            Detail::NoCurrentRuntime();
        }
        return *current;
    }
    static bool HasCurrent() { return Detail::t_currentRuntime != nullptr; }

    Loop& GetLoop() { return _loop; }
    SceneManager& GetSceneManager() { return *_sceneManager; }
    PhysicsWorld2D& GetPhysics2D() { return *_physics2D; }
    PointerDevice& GetPointer() { return *_pointer; }
    Tweens::TweenManager& GetTweenManager() { return *_tweenManager; }
    // The lines diagnostics draw in the world (DebugLines.h).
    DebugLines& GetDebugLines() { return _debugLines; }
    // The shaders known by name and the default sprite material (ShaderLibrary.h).
    ShaderLibrary& GetShaders() { return _shaders; }
    // The systems the application set up beside this runtime (EngineServices.h).
    EngineServices& GetServices() { return _services; }

    // Runs one frame, or `frames` frames, of `dt` seconds.
    void Step(float dt) { _loop.Step(dt); }
    void Step(float dt, int frames) { _loop.Step(dt, frames); }

    // Ends the run early, as destroying the runtime does: every pending wait ends cancelled, the
    // tweens stop and every scene object is destroyed. For owners of systems that the scene
    // objects use, so that those systems outlive every destroy hook; calling it again does
    // nothing more. No frame should be stepped afterwards.
    void Shutdown();

private:
    Loop _loop;
    std::unique_ptr<SceneManager> _sceneManager;
    std::unique_ptr<PointerDevice> _pointer;
    // Outlives the scene manager's teardown: destroyed components leave the world in their hooks.
    std::unique_ptr<PhysicsWorld2D> _physics2D;
    std::unique_ptr<Tweens::TweenManager> _tweenManager;
    DebugLines _debugLines{_loop};
    ShaderLibrary _shaders;
    EngineServices _services;
    Runtime* _previous;
};

}  // namespace Engine
