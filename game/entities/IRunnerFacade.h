#pragma once

namespace Engine
{
class SceneObject;
}

namespace Quorvane::Entities
{

class Runner;

// A runner's scope as the level's objects see it: the object a move or spawn-runner state shows
// and hides, and its runner once the scope is built.
class IRunnerFacade
{
public:
    virtual ~IRunnerFacade() = default;

    // The runner the scope's build added and injected; null until the build succeeded.
    virtual Runner* GetBuiltRunner() const = 0;
    virtual Engine::SceneObject& GetRunnerObject() const = 0;
};

}  // namespace Quorvane::Entities
