#pragma once

#include <memory>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Services
{
class AviabilityService;
class ITaskTarget;
class ResourceAviabilityService;
class TaskService;
}  // namespace Quorvane::Services

namespace Quorvane::Entities
{

namespace StateController
{
class IStateController;
}

// The common part of the signs over an interactive object that tell whether the level's stock
// covers what its current state asks for. The sign's own object is hidden while a task for the
// object is queued or its current state cannot be tapped, and shown otherwise with the signs a
// kind picks from the stock's answer. It follows the task queue and the controller's state changes
// always, and the availability answers only while its own object is active: a sign that hid
// itself keeps every subscription until it is disposed. It sits on its own object, a child of the
// interactive object or elsewhere with Target set, never on the controller's object, since it
// hides the object it sits on. Injected and initialised by the level scope's scene injector; main
// thread only.
class AviabilityDisplayBase : public Core::CoreComponent,
                              public Core::IAutoInject,
                              public Engine::DI::IInjectable,
                              public Engine::DI::IInitializable
{
public:
    // Authored: the object whose controller is shown; none for the first controller on this
    // object or above it.
    Engine::Ref<Engine::SceneObject> Target;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void AviabilityDisplayConstruct(std::shared_ptr<Services::ResourceAviabilityService> resourceAviability,
                                    std::shared_ptr<Services::AviabilityService> aviability,
                                    std::shared_ptr<Services::TaskService> taskService);

    // Finds the controller (without one, the assertion "State controller is null in
    // AviabilityDisplay" is logged, for every kind, and nothing follows), subscribes and shows the
    // sign as it stands now.
    void Initialize() override;

    // The controller shown; none before Initialize or when none was found.
    StateController::IStateController* GetStateController() const { return _stateController.Get(); }

protected:
    AviabilityDisplayBase() = default;

    // Shows the kind's signs while the sign's object is shown: `available` is the stock's answer
    // for the controller, whose current state is the one asked about.
    virtual void ShowAviability(bool available, StateController::IStateController& controller) = 0;

    // Activates `object` exactly when `active`; nothing for none.
    static void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active);

private:
    void UpdateState();

    Engine::Ref<StateController::IStateController> _stateController;
    Engine::Ref<Services::ITaskTarget> _taskTarget;
    std::shared_ptr<Services::ResourceAviabilityService> _resourceAviability;
    std::shared_ptr<Services::AviabilityService> _aviability;
    std::shared_ptr<Services::TaskService> _taskService;
};

}  // namespace Quorvane::Entities
