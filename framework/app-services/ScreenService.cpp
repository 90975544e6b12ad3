/*
 * Turns polling of the screen size into signals, comparing each tick with the size last stored.
 */
#include "framework/app-services/ScreenService.h"

namespace Quorvane::Core::Services
{

ScreenService::ScreenService(std::shared_ptr<Engine::Application> application)
    : _application(std::move(application))
{
}

void ScreenService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<ScreenService>().AsSelf();
}

void ScreenService::Initialize()
{
    Store();
    _onScreenSizeChanged.OnNext({});
}

void ScreenService::Tick()
{
    if (_application->GetScreenWidth() != _width || _application->GetScreenHeight() != _height)
    {
        // Stored before signalling, so the next tick finds no difference. Rotating 1080x1920 to
        // 1920x1080 changes both sides but gives one signal.
        Store();
        _onScreenSizeChanged.OnNext({});
    }
}

void ScreenService::Store()
{
    _width = _application->GetScreenWidth();
    _height = _application->GetScreenHeight();
}

}  // namespace Quorvane::Core::Services
