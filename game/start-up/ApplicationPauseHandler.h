#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IInjectable.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"

namespace Engine
{
class Application;
}

namespace Quorvane::Services
{

// Turns the engine's application pause and resume notifications into a stream: true when the
// application is paused, false when it resumes. Lives on its own scene object, kept across scene
// loads, for as long as the root scope.
class ApplicationPauseHandler final : public Core::CoreComponent, public Engine::DI::IInjectable
{
public:
    // Registers the component on a new object named "PauseHandler", as itself and its
    // interfaces; the scope must resolve Engine::Application.
    static void Install(Engine::DI::ContainerBuilder& builder);

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void ApplicationPauseHandlerConstruct(std::shared_ptr<Engine::Application> application);

    Engine::Subject<bool> ApplicationPause;
};

}  // namespace Quorvane::Services
