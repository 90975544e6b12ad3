#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/UITapObjectService.h"
#include "game/ui/level/UITimebar.h"

namespace Quorvane::Core::VFX
{
class VFXService;
}

namespace Quorvane::Entities::StateController
{
class IStateController;
}

namespace Quorvane::Services
{

class RuntimeResourcesService;
class TimeService;

// Extra play time hidden in a level's interactive object: the object glows until its controller
// completes, then a time bubble pops up over it; the first tap on the bubble flies it into the
// time bar and adds the seconds to the level clock (nothing in an untimed level). Each completion
// of the controller offers a bubble of its own. The end of the level scope stops the glow and the
// watching of the controller; a bubble not tapped goes with the level's interface. One instance
// per level scope; main thread only.
class AdditionalObjectRewardService final : public Core::CoreObject
{
public:
    // Designer values of the level scope.
    struct Settings
    {
        // Played once where a pickup is attached.
        Engine::Content::AssetRef<Engine::Content::Template> AppearEffect;
        // Kept running on the object until its controller completes.
        Engine::Content::AssetRef<Engine::Content::Template> AttachEffect;
    };

    // The name of the bubble's tap icon.
    static constexpr const char* TimeIconName = "time";

    using Dependencies =
        Engine::DI::Deps<RuntimeResourcesService, UI::CoreGame::UITapObjectService, TimeService,
                         UI::CoreGame::UITimebar, Settings, Core::VFX::VFXService, Engine::Application>;
    AdditionalObjectRewardService(std::shared_ptr<RuntimeResourcesService> runtimeResourcesService,
                                  std::shared_ptr<UI::CoreGame::UITapObjectService> tapObjectService,
                                  std::shared_ptr<TimeService> timeService,
                                  std::shared_ptr<UI::CoreGame::UITimebar> timebar,
                                  std::shared_ptr<Settings> settings,
                                  std::shared_ptr<Core::VFX::VFXService> vfxService,
                                  std::shared_ptr<Engine::Application> application);

    // Registers `settings` and the service as a singleton of the level scope, as itself and its
    // interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    // Attaches one pickup worth `seconds` to `controller`, which must live as long as the level.
    // A missing effect template is logged and the pickup works without that effect.
    void AttachTimeReward(Entities::StateController::IStateController& controller, std::int32_t seconds);

private:
    Engine::Task<void> OfferBubble(Engine::Ref<Engine::SceneObject> target, std::int32_t seconds,
                                   Engine::CancellationToken token);
    Engine::Task<void> Collect(std::shared_ptr<UI::CoreGame::UITapObjectService::TapObjectController> bubble,
                               std::int32_t seconds, Engine::CancellationToken token);
    // The world point under the time bar's view, seen through the main camera.
    Engine::Vector3 GetTimebarWorldPoint() const;

    std::shared_ptr<RuntimeResourcesService> _runtimeResourcesService;
    std::shared_ptr<UI::CoreGame::UITapObjectService> _tapObjectService;
    std::shared_ptr<TimeService> _timeService;
    std::shared_ptr<UI::CoreGame::UITimebar> _timebar;
    std::shared_ptr<Settings> _settings;
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
    std::shared_ptr<Engine::Application> _application;
};

}  // namespace Quorvane::Services
