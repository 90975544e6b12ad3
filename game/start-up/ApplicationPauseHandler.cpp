/*
 * Forwards the application's pause changes into a stream that other code can subscribe to.
 * Injection is what connects it: Inject calls the construct method with the Application, and
 * before that the stream carries nothing.
 */
#include "game/start-up/ApplicationPauseHandler.h"

#include "engine/di/SceneRegistration.h"
#include "engine/platform/Application.h"

namespace Quorvane::Services
{

void ApplicationPauseHandler::Install(Engine::DI::ContainerBuilder& builder)
{
    Engine::DI::RegisterComponentOnNewObject<ApplicationPauseHandler>(
        builder, "PauseHandler", Engine::DI::ENewObjectLifetime::KeptAcrossSceneLoads)
        .AsSelf();
}

void ApplicationPauseHandler::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &ApplicationPauseHandler::ApplicationPauseHandlerConstruct);
}

// Meant to run once per component: each call adds a subscription, so after two calls a single
// pause would emit true twice.
void ApplicationPauseHandler::ApplicationPauseHandlerConstruct(
    std::shared_ptr<Engine::Application> application)
{
    // The bag ends the subscription when the component goes, so no notification reaches it after.
    RegisterDisposable(
        application->SubscribePauseChanged([this](bool paused) { ApplicationPause.OnNext(paused); }));
}

}  // namespace Quorvane::Services
