#pragma once

#include <memory>

#include "engine/di/IObjectResolver.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/windows/UIBaseWindow.h"
#include "game/common/GlobalContextService.h"
#include "game/scenes/SceneLoadProgress.h"
#include "game/ui/common/ValueHolderInt.h"

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::UI
{

// What the scene service opens the loader window with: the progress of the load it covers.
struct LoaderWindowArguments
{
    std::shared_ptr<Services::SceneLoadProgress> ProgressHandle;
};

// The window over a scene change. It lives in the root layout, so it stays up while the scenes
// are replaced, and closes itself once the load it covers and every loading task of the new
// scene are done. Every frame it shows the real progress as up to 90 and the time it has been up
// as up to 10 more (the fake part fills in 20 seconds), so the number keeps moving while a load
// stalls and never passes 100.
//
// Parts, found at injection: the first ValueHolderInt of the window's hierarchy (inactive
// included) and the first localized text on or below the holder's object, whose authored string
// shows the holder's value. Without a holder the window still closes as above; it shows nothing.
class LoaderWindow final : public Core::UI::UIBaseWindow<LoaderWindowArguments>
{
public:
    static constexpr float FakeProgressSpeed = 0.05f;
    static constexpr int RealProgressShare = 90;
    static constexpr int FakeProgressShare = 10;
    static constexpr float CloseDuration = 0.3f;
    static constexpr float ClosedScale = 1.1f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;

    // Activates the window and completes at once: no blur, fade or punch.
    Engine::Task<void> Show() override;
    // The whole window fades out over 0.3 s while the body grows to 1.1 and the blur, if any, goes
    // to 0; then the window is deactivated. Animated whatever the animation switch says.
    Engine::Task<void> Hide() override;

    void Update() override;

    // The number shown for a real progress and a fake progress, both 0..1 (the fake one clamped).
    static int DisplayedValue(float progress, float fakeProgress);

private:
    void LoaderWindowConstruct(std::shared_ptr<Services::GlobalContextService> globalContextService);
    Engine::Task<void> FadeAway(Engine::CancellationToken token);

    std::shared_ptr<Services::GlobalContextService> _globalContextService;
    bool _isHiding = false;
    Engine::Ref<ValueHolderInt> _progressHolder;
    Engine::Ref<Engine::Localization::LocalizedText> _progressText;
    float _fakeProgress = 0.0f;
};

// Registers the loader window's component type.
void RegisterLoaderWindowTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI
