#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Disposable.h"
#include "engine/platform/CallbackList.h"

namespace Engine
{

class Loop;

enum class EDeviceType
{
    Unknown,
    Handheld,
    Console,
    Desktop,
};

// "Unknown", "Handheld", "Console" or "Desktop".
const char* ToString(EDeviceType type);

enum class ENetworkReachability
{
    NotReachable,
    ViaCarrierDataNetwork,
    ViaLocalAreaNetwork,
};

// The screen sleep timeout: seconds of inactivity, or one of these codes.
namespace SleepTimeout
{
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// What the game knows of the application and the device it runs on. Owned by whoever builds the
// runtime (the application's main, or a test); the platform front end and tests write the values,
// game services read them. Values are plain fields: the device's state is simulated, nothing here
// asks the operating system. Main thread only.
//
// Notifications go to subscribers in order of subscription; the returned disposable unsubscribes.
// The screen size notifies only when the size changes; focus and pause notify on every call to
// their Raise method, as the operating system's notifications would.
class Application
{
public:
    // `loop` holds the target frame rate; it must outlive this object.
    explicit Application(Loop& loop);

    // The application's version, "major.minor.patch" in whole numbers: "0.0.0" until the game's
    // platform sets the version its build carries.
    const std::string& GetVersion() const { return _version; }
    void SetVersion(std::string_view version) { _version = version; }

    bool IsWebBuild() const { return _isWebBuild; }
    void SetWebBuild(bool isWebBuild) { _isWebBuild = isWebBuild; }
    // Never true: the game runs without an editor.
    bool IsEditor() const { return false; }

    EDeviceType GetDeviceType() const { return _deviceType; }
    const char* GetDeviceTypeName() const { return ToString(_deviceType); }
    void SetDeviceType(EDeviceType type) { _deviceType = type; }
    // The platform's identifier text, compared case-sensitively by remote conditions.
    const std::string& GetPlatformName() const { return _platformName; }
    void SetPlatformName(std::string_view name) { _platformName = name; }

    // Screen size in whole pixels; 1920 x 1080 until the front end sets it.
    int GetScreenWidth() const { return _screenWidth; }
    int GetScreenHeight() const { return _screenHeight; }
    // Throws ArgumentOutOfRangeException for a negative size.
    void SetScreenSize(int width, int height);
    [[nodiscard]] DisposablePtr SubscribeScreenSizeChanged(
        std::function<void(int width, int height)> callback);

    ENetworkReachability GetInternetReachability() const { return _reachability; }
    void SetInternetReachability(ENetworkReachability reachability) { _reachability = reachability; }

    // SleepTimeout::SystemSetting until changed. Throws ArgumentOutOfRangeException for a negative
    // value other than the two codes.
    int GetSleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout);

    const std::string& GetPersistentDataPath() const { return _persistentDataPath; }
    void SetPersistentDataPath(std::string_view path) { _persistentDataPath = path; }
    // The folder (or, on some platforms, an address containing "://") of the files shipped beside
    // the application.
    const std::string& GetStreamingAssetsPath() const { return _streamingAssetsPath; }
    void SetStreamingAssetsPath(std::string_view path) { _streamingAssetsPath = path; }

    // Focused and not paused at start.
    bool HasFocus() const { return _hasFocus; }
    bool IsPaused() const { return _isPaused; }
    void RaiseFocusChanged(bool hasFocus);
    void RaisePauseChanged(bool paused);
    [[nodiscard]] DisposablePtr SubscribeFocusChanged(std::function<void(bool hasFocus)> callback);
    [[nodiscard]] DisposablePtr SubscribePauseChanged(std::function<void(bool paused)> callback);

    // The frame loop's target frame rate (-1: the platform's default).
    int GetTargetFrameRate() const;
    void SetTargetFrameRate(int framesPerSecond);

private:
    Loop& _loop;
    std::string _version = "0.0.0";
    bool _isWebBuild;
    EDeviceType _deviceType = EDeviceType::Desktop;
    std::string _platformName = "Linux";
    int _screenWidth = 1920;
    int _screenHeight = 1080;
    ENetworkReachability _reachability = ENetworkReachability::ViaLocalAreaNetwork;
    int _sleepTimeout = SleepTimeout::SystemSetting;
    std::string _persistentDataPath;
    std::string _streamingAssetsPath;
    bool _hasFocus = true;
    bool _isPaused = false;
    CallbackList<int, int> _screenSizeChanged;
    CallbackList<bool> _focusChanged;
    CallbackList<bool> _pauseChanged;
};

}  // namespace Engine
