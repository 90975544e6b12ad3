/*
 * Stores the simulated state of the application and device, and tells subscribers when screen
 * size, focus or pause is set. Setters check their input before storing it, so a rejected value
 * leaves the old state in place. The target frame rate is not stored here but passed straight to
 * the loop.
 */
#include "engine/platform/Application.h"

#include "engine/core/Exceptions.h"
#include "engine/loop/Loop.h"

namespace Engine
{

const char* ToString(EDeviceType type)
{
    switch (type)
    {
        case EDeviceType::Unknown:
            return "Unknown";
        case EDeviceType::Handheld:
            return "Handheld";
        case EDeviceType::Console:
            return "Console";
        case EDeviceType::Desktop:
            return "Desktop";
    }
    // Reached by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

Application::Application(Loop& loop)
    : _loop(loop)
#ifdef __EMSCRIPTEN__
    , _isWebBuild(true)
#else
    , _isWebBuild(false)
#endif
{
}

void Application::SetScreenSize(int width, int height)
{
    if (width < 0 || height < 0)
    {
        throw ArgumentOutOfRangeException("Screen size cannot be negative.");
    }
    if (width == _screenWidth && height == _screenHeight)
    {
        return;
    }
    // Both fields are stored before the callbacks run, so a subscriber that reads the size gets
    // the new one, and one that sets the same size again returns early instead of recursing.
    _screenWidth = width;
    _screenHeight = height;
    _screenSizeChanged.Invoke(width, height);
}

DisposablePtr Application::SubscribeScreenSizeChanged(std::function<void(int width, int height)> callback)
{
    return _screenSizeChanged.Subscribe(std::move(callback));
}

void Application::SetSleepTimeout(int timeout)
{
    // With the codes -1 and -2, a timeout of -3 throws while 0 is accepted.
    if (timeout < 0 && timeout != SleepTimeout::NeverSleep && timeout != SleepTimeout::SystemSetting)
    {
        throw ArgumentOutOfRangeException("Sleep timeout must be zero or more, NeverSleep or SystemSetting.");
    }
    _sleepTimeout = timeout;
}

void Application::RaiseFocusChanged(bool hasFocus)
{
    // Stored first, so HasFocus already agrees with the value the subscribers receive.
    _hasFocus = hasFocus;
    _focusChanged.Invoke(hasFocus);
}

void Application::RaisePauseChanged(bool paused)
{
    _isPaused = paused;
    _pauseChanged.Invoke(paused);
}

DisposablePtr Application::SubscribeFocusChanged(std::function<void(bool hasFocus)> callback)
{
    return _focusChanged.Subscribe(std::move(callback));
}

DisposablePtr Application::SubscribePauseChanged(std::function<void(bool paused)> callback)
{
    return _pauseChanged.Subscribe(std::move(callback));
}

int Application::GetTargetFrameRate() const
{
    return _loop.GetTargetFrameRate();
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    _loop.SetTargetFrameRate(framesPerSecond);
}

}  // namespace Engine
