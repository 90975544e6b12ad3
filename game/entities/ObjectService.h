#pragma once

#include <string_view>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "framework/core/InjectedComponentRegistry.h"
#include "game/entities/IStateController.h"
#include "game/level/Goal.h"
#include "game/level/ITaskTarget.h"

namespace Quorvane::Entities
{

// Finds the level's interactive objects. Every scene-wide query answers in scene order, root by
// root and depth first, inactive objects included, from the components the level's injectors
// kept (never by walking the scene), so a replay of the level meets them in the same order. A
// query costs the number of its answers.
class ObjectService
{
public:
    using Dependencies = Engine::DI::Deps<Core::InjectedComponentRegistry>;

    // Registers the service as a singleton of the level scope, as itself, with the registry the
    // level's injectors fill.
    static void Install(Engine::DI::ContainerBuilder& builder);

    explicit ObjectService(Core::InjectedComponentRegistry& registry);

    // Every live injected component of the level that is a T.
    template <class T>
    std::vector<T*> GetAll() const
    {
        return _registry.GetAll<T>();
    }

    std::vector<Services::ITaskTarget*> GetAllTaskTargets() const;
    std::vector<StateController::IStateController*> GetAllStateControllers() const;
    std::vector<Services::Goal*> GetAllGoals() const;

    // The first controller of GetAllStateControllers whose key equals `guid` exactly, or null.
    StateController::IStateController* FindByGuid(std::string_view guid) const;

private:
    Core::InjectedComponentRegistry& _registry;
};

}  // namespace Quorvane::Entities
