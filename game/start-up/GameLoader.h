#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TextLabel.h"

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::Services
{

// The full-screen view of the loader scene: one text label showing how far start-up has come, as
// a whole percentage made of two parts. The real part is the running step's progress placed in
// that step's range; the fake part grows with time alone, so the bar moves while a step waits.
//
// When created it makes its object a root that survives scene loads and takes the first text label
// on it or below it (depth-first, itself first, inactive ones too); from then on it refreshes the
// label every frame until the start-up sequence destroys it. Main thread only.
class GameLoaderScreen final : public Engine::Component
{
public:
    void Awake() override;
    // Advances the fake part by the frame time and refreshes the label.
    void Update() override;

    // The range of the next step; its progress starts again at 0. The label shows the new range at
    // its next refresh, not now.
    void SetRange(float min, float max);
    // The running step's progress, 0..1; refreshes the label.
    void SetProgress(float progress);
    // The fake part may fill `maxFakeProgress` of the bar (0..1), evenly over `timeout` seconds.
    void RunFake(float maxFakeProgress, float timeout);
    // Writes floor(real × 100) + floor(fake × 100) followed by "%": "47%".
    void OnProgressUpdated();

    // The label the screen writes to; none when its object holds no text label.
    Engine::UI::TextLabel* GetProgressLabel() const { return _progressLabel.Get(); }

private:
    float _fakeProgress = 0.0f;
    float _realProgress = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 0.0f;
    float _maxFakeProgress = 0.0f;
    float _fakeTimeout = 0.0f;
    float _maxFakeTimeout = 0.0f;
    Engine::Ref<Engine::UI::TextLabel> _progressLabel;
};

// The start-up sequence of the loader scene, run once when the component starts: wait for the
// asset system and the remote data, then for the localisation system, download the labels
// "Preload" and "Locale", and load the scene "home" in place of the loader scene, reporting each
// step's progress to the scene's GameLoaderScreen, which it destroys once "home" is in.
//
// Nothing is resolved from a container: the asset and localisation systems are the ones the
// application set on the runtime (Engine::EngineServices), and the remote data is waited for
// through its class-wide ready flag. A step that fails ends the sequence; the failure is logged as
// an unobserved task failure and nothing is retried, so the screen stays up. There is no time
// limit on any step. Main thread only.
class GameLoader final : public Engine::Component
{
public:
    // The scene start-up ends in.
    static constexpr std::string_view HomeSceneName = "home";

    // Finds the screen and starts the sequence without waiting for it. Throws
    // InvalidOperationException when no loaded scene holds a GameLoaderScreen.
    void Start() override;

private:
    // Outlives the loader, whose scene the last step unloads.
    static Engine::Task<void> RunStartUp(Engine::Ref<GameLoaderScreen> screen);
};

// Registers GameLoader and GameLoaderScreen for content as "Services.GameLoader" and
// "Services.GameLoaderScreen".
void RegisterLoaderTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Services
