#pragma once

namespace Quorvane::Core
{

// Marks a scene component for the scene injector: when the scope of the component's scene starts,
// the injector injects it (through its Inject chain, when it is injectable), runs its Initialize
// and PostInitialize where it implements them, and disposes it when that scope ends.
class IAutoInject
{
public:
    virtual ~IAutoInject() = default;
};

}  // namespace Quorvane::Core
