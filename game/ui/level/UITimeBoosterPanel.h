#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/content/ComponentTypes.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CoreObject.h"
#include "framework/pools/IPoolFactory.h"
#include "framework/pools/IPoolable.h"
#include "game/economy/ICoreTimeBoosterController.h"
#include "game/scenes/RuntimeResourcesService.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/OverlayPool.h"

namespace Quorvane::UI::CoreGame
{

// The heads-up panel of the level's running timed boosters: one slot per booster, from the arrival
// of its icon after its start until the end of its fade-out after its stop, showing the icon and
// the whole seconds left with a small punch at every new number. Slots are pooled views made from
// the layout's "slot" under "time-bonus-panel" and shown under that panel. One instance per level
// scope, ticked every frame; main thread only.
class UITimeBoosterPanel final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    using BoosterType = DataObjects::FromBalancy::BoosterType;
    using BoosterStatePtr = Services::ICoreTimeBoosterController::BoosterStatePtr;

    static constexpr const char* PanelName = "time-bonus-panel";
    static constexpr const char* SlotTemplateName = "slot";
    static constexpr const char* BackImageName = "back";
    // How long a slot takes to fade in or out.
    static constexpr float FadeDuration = 0.3f;
    static constexpr float PunchStrength = 0.3f;
    static constexpr float PunchDuration = 0.5f;

    // What a slot is spawned with.
    struct UITimeBoosterSettings
    {
        // The run it counts down, updated by the booster controller.
        BoosterStatePtr BoosterState;
        // The booster's icon; the slot owns it until its despawn.
        Services::RuntimeResourcesService::SpriteHandle SpriteHandle;
    };

    // One slot's view.
    class UITimeBoosterController final : public Core::Pools::IPoolable<UITimeBoosterSettings>
    {
    public:
        // Over `view`: its first image on an object named "back" shows the icon, its first text
        // label the number.
        explicit UITimeBoosterController(Engine::SceneObject& view);

        // Keeps the run and the icon, shows the icon and the run's number.
        void OnSpawn(const UITimeBoosterSettings& settings) override;
        // Shows the run's seconds left rounded up, punching the number whenever it changes.
        void UpdateCount();
        void PunchView();
        // Sets the alpha of the view's first canvas group to `from`, then tweens it to `to` in
        // FadeDuration. Ends early, the alpha where it stands, when `token` is cancelled or the slot
        // despawns.
        Engine::Task<void> Fade(float from, float to, Engine::CancellationToken token);
        // Releases the icon and stops the slot's tweens.
        void OnDespawn() override;
        // OnDespawn, then destroys the view.
        void Dispose() override;

        Engine::UI::Image* GetImage() const { return _backImage.Get(); }
        Engine::SceneObject* GetView() const { return _view.Get(); }
        // The number shown; -1 before the first.
        std::int32_t GetShownCount() const { return _latestIntTimeout; }

    private:
        Engine::Ref<Engine::UI::Image> _backImage;
        Engine::Ref<Engine::UI::TextLabel> _countText;
        Engine::Ref<Engine::SceneObject> _view;
        BoosterStatePtr _state;
        std::int32_t _latestIntTimeout = -1;
        Engine::CancellationTokenSource _despawnCancellationToken;
        Services::RuntimeResourcesService::SpriteHandle _spriteHandle;
        Engine::Tweens::Tween _punch;
    };

    // Clones the layout's slot template, which it deactivates at construction. Throws
    // InvalidOperationException when the layout has no "slot" under "time-bonus-panel".
    class UITimeBoosterFactory final
        : public Core::Pools::IPoolFactory<UITimeBoosterController, UITimeBoosterSettings>
    {
    public:
        using Dependencies = Engine::DI::Deps<GameLayout, Engine::Content::ComponentTypes>;

        UITimeBoosterFactory(std::shared_ptr<GameLayout> layout,
                             std::shared_ptr<Engine::Content::ComponentTypes> types);

        std::shared_ptr<UITimeBoosterController> Create() override;

    private:
        Engine::Ref<Engine::SceneObject> _template;
        std::shared_ptr<Engine::Content::ComponentTypes> _types;
    };

    // The slots' pool: spawned views are activated, put under the panel and given a local scale of
    // one; returned ones are deactivated.
    class UITimeBoosterPool final : public OverlayPool<UITimeBoosterController, UITimeBoosterSettings>
    {
    public:
        using Dependencies = Engine::DI::Deps<UITimeBoosterFactory, GameLayout>;

        UITimeBoosterPool(std::shared_ptr<UITimeBoosterFactory> factory, std::shared_ptr<GameLayout> layout);
    };

    using Dependencies = Engine::DI::Deps<UITimeBoosterPool, Services::RuntimeResourcesService,
                                          Services::ICoreTimeBoosterController>;

    UITimeBoosterPanel(std::shared_ptr<UITimeBoosterPool> pool,
                       std::shared_ptr<Services::RuntimeResourcesService> runtimeResourcesService,
                       std::shared_ptr<Services::ICoreTimeBoosterController> coreTimeBoosterController);

    // The factory, the pool and the panel, in that order, as singletons of the level scope, each as
    // itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Follows the boosters' starts and stops.
    void Initialize() override;
    // Updates every slot's number.
    void Tick() override;
    // Ends the panel and disposes the slots still shown.
    void Dispose() override;

    // The slot shown for the booster, or none.
    std::shared_ptr<UITimeBoosterController> FindSlot(BoosterType boosterType) const;

private:
    Engine::Task<void> ShowSlot(BoosterStatePtr state, Engine::CancellationToken token);
    void OnBoosterStopped(const BoosterStatePtr& state);
    Engine::Task<void> HideSlot(BoosterType boosterType, std::shared_ptr<UITimeBoosterController> slot,
                                Engine::CancellationToken token);

    std::map<BoosterType, std::shared_ptr<UITimeBoosterController>> _boosterControllers;
    // Slots fading out; each leaves the list when it is back in the pool.
    std::vector<std::shared_ptr<UITimeBoosterController>> _fadingSlots;
    std::shared_ptr<UITimeBoosterPool> _timeBoosterPool;
    std::shared_ptr<Services::RuntimeResourcesService> _runtimeResourcesService;
    std::shared_ptr<Services::ICoreTimeBoosterController> _coreTimeBoosterController;
};

}  // namespace Quorvane::UI::CoreGame
