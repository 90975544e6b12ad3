/*
 * Pays bonus seconds through a bubble the player taps after a state controller completes.
 * AttachTimeReward shows the effects and subscribes to the completion, which starts OfferBubble;
 * that loads the icon and puts up the bubble, and a tap on it starts Collect, which flies it to
 * the time bar, adds the seconds and removes it. The scene object is held by a Ref between these
 * steps and looked up again, since it can be destroyed in the meantime. Cancellation is checked
 * after the icon load and after the flight, so a service that has ended neither offers nor pays.
 */
#include "game/level/AdditionalObjectRewardService.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/input/ScreenPointQuery.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "framework/effects/PositionProviders.h"
#include "framework/effects/VFXService.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"
#include "game/level/TimeService.h"
#include "game/scenes/RuntimeResourcesService.h"

namespace Quorvane::Services
{
namespace
{

using Core::VFX::StaticPositionProvider;
using TapObjectController = UI::CoreGame::UITapObjectService::TapObjectController;

// One unit along the depth axis from `object`'s position: the glow shows in front of the object.
Engine::Vector3 EffectPosition(const Engine::SceneObject& object)
{
    // A copy, so the shift leaves the object where it is: an object at (2, 3, 0) gives (2, 3, 1).
    Engine::Vector3 position = object.GetTransform().GetPosition();
    position.Z += 1.0f;
    return position;
}

std::shared_ptr<StaticPositionProvider> At(Engine::Vector3 position)
{
    // Provides a fixed point without rotation, taken at the time of the call; it does not follow
    // an object that moves later.
    return std::make_shared<StaticPositionProvider>(position, Engine::Quaternion::Identity());
}

}  // namespace

AdditionalObjectRewardService::AdditionalObjectRewardService(
    std::shared_ptr<RuntimeResourcesService> runtimeResourcesService,
    std::shared_ptr<UI::CoreGame::UITapObjectService> tapObjectService,
    std::shared_ptr<TimeService> timeService, std::shared_ptr<UI::CoreGame::UITimebar> timebar,
    std::shared_ptr<Settings> settings, std::shared_ptr<Core::VFX::VFXService> vfxService,
    std::shared_ptr<Engine::Application> application)
    : _runtimeResourcesService(std::move(runtimeResourcesService))
    , _tapObjectService(std::move(tapObjectService))
    , _timeService(std::move(timeService))
    , _timebar(std::move(timebar))
    , _settings(std::move(settings))
    , _vfxService(std::move(vfxService))
    , _application(std::move(application))
{
}

void AdditionalObjectRewardService::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    // Registered beside the service because its constructor takes the settings as a dependency.
    builder.RegisterInstance(settings);
    builder.Register<AdditionalObjectRewardService>().AsSelf();
}

// Each call adds its own glow and subscription: two calls on one controller with 10 and 5 seconds
// lead to two bubbles, one for each amount.
void AdditionalObjectRewardService::AttachTimeReward(Entities::StateController::IStateController& controller,
                                                     std::int32_t seconds)
{
    Engine::SceneObject& object = controller.GetSceneObject();
    const Engine::Vector3 position = EffectPosition(object);
    // A missing effect is only logged, here and for the glow below; the reward itself goes ahead
    // without it.
    if (const Engine::Content::Template* appear = _settings->AppearEffect.Get())
    {
        _vfxService->PlayOneShot(*appear, At(position)).Forget();
    }
    else
    {
        Logging::Log::Error("The level scope has no appear effect for bonus time", &object);
    }
    // Each pickup has its glow; the service's end stops every one.
    auto glow = std::make_shared<Engine::CancellationTokenSource>(
        Engine::CancellationTokenSource::CreateLinked({GetDisposeCancellationToken()}));
    if (const Engine::Content::Template* attach = _settings->AttachEffect.Get())
    {
        _vfxService->CreateAttached(*attach, object, At(position), glow->Token()).Forget();
    }
    else
    {
        Logging::Log::Error("The level scope has no attach effect for bonus time", &object);
    }
    // The callback outlives this call, so it captures a Ref, which reads as null once the object
    // is destroyed, instead of the plain reference.
    const Engine::Ref<Engine::SceneObject> target(&object);
    RegisterDisposable(controller.Completed().Subscribe(
        [this, glow, target, seconds](const Engine::Unit&)
        {
            // The glow ends at the completion itself, without waiting for the icon to load. The
            // callback's copy of the pointer keeps the source alive until then.
            glow->Cancel();
            Run([this, target, seconds](Engine::CancellationToken token)
                { return OfferBubble(target, seconds, std::move(token)); })
                .Forget();
        }));
}

Engine::Task<void> AdditionalObjectRewardService::OfferBubble(Engine::Ref<Engine::SceneObject> target,
                                                              std::int32_t seconds,
                                                              Engine::CancellationToken token)
{
    const RuntimeResourcesService::SpriteHandle icon =
        co_await _runtimeResourcesService->LoadTapIcon(TimeIconName, token);
    // Looked up only after the load, during which the object may have gone; a pointer taken before
    // the await could dangle.
    Engine::SceneObject* object = target.Get();
    if (token.IsCancellationRequested() || icon == nullptr || object == nullptr)
    {
        // No bubble owns the icon yet, so a load that succeeded too late has to be released here.
        if (icon != nullptr)
        {
            icon->Dispose();
        }
        co_return;
    }
    const std::shared_ptr<TapObjectController> bubble =
        _tapObjectService->Create(object->GetTransform().GetPosition(), icon->Object());
    // From here the icon's release is tied to the bubble's despawn. Registering it before the view
    // check covers the early return below as well.
    bubble->RegisterDisposableOnDespawn(icon);
    Engine::SceneObject* view = bubble->GetView().Get();
    if (view == nullptr)
    {
        co_return;
    }
    // Shared, so the flag lasts from one click to the next. Without it a second tap during the
    // flight would start another Collect, and 10 seconds would be paid as 20.
    auto isTapped = std::make_shared<bool>(false);
    // Held weakly: the bubble's own bag keeps the subscription, and the service keeps the bubble.
    const std::weak_ptr<TapObjectController> tapped = bubble;
    bubble->RegisterDisposableOnDespawn(Core::Extensions::SceneObjectExtensions::OnClick(*view).Subscribe(
        [this, tapped, isTapped, seconds](const Engine::Unit&)
        {
            const std::shared_ptr<TapObjectController> clicked = tapped.lock();
            if (*isTapped || clicked == nullptr)
            {
                return;
            }
            *isTapped = true;
            // The locked pointer is passed by value, so the coroutine keeps the bubble alive
            // through the flight, which the weak capture alone would not do.
            Run([this, clicked, seconds](Engine::CancellationToken bound)
                { return Collect(clicked, seconds, std::move(bound)); })
                .Forget();
        }));
}

Engine::Task<void> AdditionalObjectRewardService::Collect(std::shared_ptr<TapObjectController> bubble,
                                                          std::int32_t seconds,
                                                          Engine::CancellationToken token)
{
    // The destination is worked out once, at take-off; a time bar that moves during the flight is
    // not followed.
    co_await bubble->FlyTo(GetTimebarWorldPoint());
    // The flight ignores the service's end: a level left meanwhile pays nothing.
    if (token.IsCancellationRequested())
    {
        co_return;
    }
    // Added on arrival, not at the tap, and before the bubble is removed. The coroutine's own
    // pointer keeps the bubble valid for the Remove call.
    _timeService->PushAdditionalTime(seconds);
    _tapObjectService->Remove(*bubble);
}

// The point only shapes the flight: without a view it is the zero vector, and when no world point
// is found it is the screen position itself. Collect goes on to pay in both cases.
Engine::Vector3 AdditionalObjectRewardService::GetTimebarWorldPoint() const
{
    const Engine::SceneObject* view = _timebar->GetView().Get();
    if (view == nullptr)
    {
        return {};
    }
    // The interface is drawn in screen pixels: the view's position is its place on the screen.
    const Engine::Vector3 screen = view->GetTransform().GetPosition();
    // The screen size is read at each call, so the conversion uses the current resolution. Only X
    // and Y of the view's position take part.
    const std::optional<Engine::Vector3> world = Engine::ScreenPointQuery::ToWorld(
        Engine::Runtime::Current(), {screen.X, screen.Y},
        Engine::PixelSize{_application->GetScreenWidth(), _application->GetScreenHeight()});
    return world.value_or(screen);
}

}  // namespace Quorvane::Services
