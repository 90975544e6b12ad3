/*
 * Carries the player from the loader scene to the home scene while a label shows a percentage.
 * GameLoader::Start finds the screen, sets up its time-driven part and lets RunStartUp go on
 * unattended. Each step of that sequence first gives the screen a range, and steps that can report
 * progress feed it through a shared callback. The screen may vanish during a wait, so the sequence
 * reaches it through a Ref that is checked at each use.
 */
#include "game/start-up/GameLoader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/content/ComponentTypes.h"
#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/TaskCombinators.h"
#include "game/data/RemoteSettingsService.h"

namespace Quorvane::Services
{

namespace
{

// The share of the bar the fake part fills, and over how long.
constexpr float FakeShare = 0.3f;
constexpr float FakeSeconds = 30.0f;

// Rounds down to whole points, so a share of 0.275 gives 27.
int Points(float share)
{
    return static_cast<int>(std::floor(share * 100.0f));
}

Engine::Task<void> InitializeAssets(Engine::Assets::AssetSystem& assets)
{
    // The application usually initialises the asset system before this scene can even load; a
    // second initialisation would be an error.
    if (!assets.IsInitialized())
    {
        co_await assets.Initialize();
    }
}

Engine::Task<void> WaitForRemoteSettings()
{
    co_await Engine::WaitUntil([] { return RemoteSettings::RemoteSettingsService::IsAnyInitialized(); });
}

void SetRange(const Engine::Ref<GameLoaderScreen>& screen, float min, float max)
{
    if (GameLoaderScreen* target = screen.Get())
    {
        target->SetRange(min, max);
    }
}

}  // namespace

void GameLoaderScreen::Awake()
{
    Engine::SceneObject& object = GetSceneObject();
    object.SetParent(nullptr);
    object.GetSceneManager().KeepAcrossSceneLoads(object);
    _progressLabel = object.GetComponentInChildren<Engine::UI::TextLabel>(true);
}

void GameLoaderScreen::Update()
{
    // The countdown runs on below zero, and the clamp below then holds the fake part at full. With
    // a timeout of 30 and 7.5 seconds gone, 22.5 / 30 leaves 0.75, so the fake progress is 0.25.
    _fakeTimeout -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
    // Before RunFake there is no duration to divide by, and nothing to fill.
    _fakeProgress =
        _maxFakeTimeout > 0.0f ? 1.0f - std::clamp(_fakeTimeout / _maxFakeTimeout, 0.0f, 1.0f) : 0.0f;
    OnProgressUpdated();
}

void GameLoaderScreen::SetRange(float min, float max)
{
    _minValue = min;
    _maxValue = max;
    // Without this reset, a finished step's progress of 1 would put the label at the end of the
    // new range before the new step has done anything.
    _realProgress = 0.0f;
}

void GameLoaderScreen::SetProgress(float progress)
{
    _realProgress = progress;
    OnProgressUpdated();
}

void GameLoaderScreen::RunFake(float maxFakeProgress, float timeout)
{
    _maxFakeProgress = maxFakeProgress;
    _fakeTimeout = timeout;
    _maxFakeTimeout = timeout;
}

void GameLoaderScreen::OnProgressUpdated()
{
    Engine::UI::TextLabel* label = _progressLabel.Get();
    if (label == nullptr)
    {
        return;
    }
    // The two parts are rounded down separately, so the sum can be a point below the true total.
    // In the range 0.2 to 0.5 with progress 0.25 the real part is 0.275, giving 27; a fake share
    // of 0.3 that is a quarter full is 0.075, giving 7. The label reads 34%, not 35%.
    const int real = Points(_minValue + _realProgress * (_maxValue - _minValue));
    const int fake = Points(_maxFakeProgress * std::clamp(_fakeProgress, 0.0f, 1.0f));
    label->SetText(std::to_string(real + fake) + "%");
}

void GameLoader::Start()
{
    GameLoaderScreen* screen = GetSceneObject().GetSceneManager().FindObjectOfType<GameLoaderScreen>(true);
    if (screen == nullptr)
    {
        throw Engine::InvalidOperationException("The loader scene has no GameLoaderScreen");
    }
    screen->RunFake(FakeShare, FakeSeconds);
    screen->SetRange(0.0f, 0.5f);
    RunStartUp(screen).Forget();
}

// Static, with the Ref taken by value, so that nothing after a suspension depends on the
// GameLoader object still being there.
Engine::Task<void> GameLoader::RunStartUp(Engine::Ref<GameLoaderScreen> screen)
{
    Engine::EngineServices& services = Engine::Runtime::Current().GetServices();
    Engine::Assets::AssetSystem& assets = services.Get<Engine::Assets::AssetSystem>();
    Engine::Localization::LocalizationSystem& localization =
        services.Get<Engine::Localization::LocalizationSystem>();
    const auto report = [screen](float progress)
    {
        if (GameLoaderScreen* target = screen.Get())
        {
            target->SetProgress(progress);
        }
    };

    // The two waits run side by side, but both must end before localisation starts, because its
    // string tables are loaded through the asset system.
    co_await Engine::WhenAll(InitializeAssets(assets), WaitForRemoteSettings());

    // Localisation is given no progress callback, so the real part rests at the low end of the
    // range, 10 points, and only the fake part moves during this wait.
    SetRange(screen, 0.1f, 0.5f);
    // Every call hands out the one initialisation, starting it if nobody has yet.
    co_await localization.Initialize();

    SetRange(screen, 0.2f, 0.5f);
    // Handles made before their awaits: a temporary holding the closure inside the await would be
    // destroyed twice (g++ 12).
    const Engine::Assets::DownloadOperation download =
        assets.DownloadDependenciesAsync({"Preload", "Locale"}, true, report);
    co_await download;

    // When the earlier await left the system initialised, this step is skipped and the real part
    // goes straight from the 0.5 mark to 0.6.
    if (!localization.IsInitialized())
    {
        SetRange(screen, 0.5f, 0.6f);
        co_await localization.Initialize();
    }

    // The last range ends at 0.7 because the other 0.3 of the bar is FakeShare; change one and the
    // other must follow for the total to reach 100%. A quick start can end below that, since the
    // fake part needs its full 30 seconds.
    SetRange(screen, 0.6f, 0.7f);
    const Engine::Assets::SceneLoadOperation home =
        assets.LoadSceneByNameAsync(std::string(HomeSceneName), report);
    co_await home;

    // Loading the home scene does not remove the screen, because Awake marked its object to be
    // kept across scene loads; it has to be destroyed explicitly.
    if (GameLoaderScreen* target = screen.Get())
    {
        Engine::Destroy(target->GetSceneObject());
    }
}

void RegisterLoaderTypes(Engine::Content::ComponentTypes& types)
{
    Engine::Content::RegisterComponent<GameLoaderScreen>(types, "Services.GameLoaderScreen");
    Engine::Content::RegisterComponent<GameLoader>(types, "Services.GameLoader");
}

}  // namespace Quorvane::Services
