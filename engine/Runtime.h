#pragma once

#include "engine/loop/Loop.h"

namespace Engine
{

// One running engine: the frame loop and the systems that hang off it. The application makes one
// in main; every test makes its own. The most recently constructed live runtime is the current
// one, which awaitables and object creation use when no runtime is named; destroying a runtime
// makes the previous one current again.
class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; asserts that one exists.
    static Runtime& Current();
    static bool HasCurrent();

    Loop& GetLoop() { return _loop; }

    // Runs one frame, or `frames` frames, of `dt` seconds.
    void Step(float dt) { _loop.Step(dt); }
    void Step(float dt, int frames) { _loop.Step(dt, frames); }

private:
    Loop _loop;
    Runtime* _previous;
};

}  // namespace Engine
