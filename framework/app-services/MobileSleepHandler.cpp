/*
 * Maps the level's pause flag onto the application's sleep timeout. Every value the subscription
 * delivers goes through Apply, and disposal overrides the last one with the system setting.
 */
#include "framework/app-services/MobileSleepHandler.h"

namespace Quorvane::Core::Services
{

MobileSleepHandler::MobileSleepHandler(std::shared_ptr<PauseService> pauseService,
                                       std::shared_ptr<Engine::Application> application)
    : _pauseService(std::move(pauseService))
    , _application(std::move(application))
{
}

void MobileSleepHandler::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<MobileSleepHandler>().AsSelf();
}

void MobileSleepHandler::Initialize()
{
    // The subscription sends the current flag at once, which applies the rule now.
    RegisterDisposable(_pauseService->IsPaused().Subscribe([this](bool paused) { Apply(paused); }));
}

void MobileSleepHandler::Dispose()
{
    // Runs first so the subscription has ended before the reset; in the other order a late unpause
    // could set NeverSleep again.
    CoreObject::Dispose();
    _application->SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
}

void MobileSleepHandler::Apply(bool paused)
{
    _application->SetSleepTimeout(paused ? Engine::SleepTimeout::SystemSetting
                                         : Engine::SleepTimeout::NeverSleep);
}

}  // namespace Quorvane::Core::Services
