/*
 * Shows a slot with icon and countdown for each running booster, driven by the controller's start
 * and stop events. A start loads the icon, takes a slot from the pool, files it in
 * _boosterControllers by booster type and fades it in; Tick then refreshes the numbers. A stop
 * lists the slot in _fadingSlots, fades it out and only then returns it to the pool. A fading slot
 * normally stays in the map too, until its fade ends or a new run of the same booster replaces it.
 * Waits sit between these steps, so the code checks again after each one whether the booster or
 * the slot is still current.
 */
#include "game/ui/level/UITimeBoosterPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"
#include "engine/tweens/ComponentTweens.h"
#include "engine/tweens/PunchShakeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"

namespace Quorvane::UI::CoreGame
{
namespace
{

using Core::Extensions::SceneObjectExtensions;

}  // namespace

UITimeBoosterPanel::UITimeBoosterController::UITimeBoosterController(Engine::SceneObject& view)
    : _backImage(SceneObjectExtensions::Q1<Engine::UI::Image>(view, BackImageName))
    , _countText(SceneObjectExtensions::Q1<Engine::UI::TextLabel>(view))
    , _view(&view)
{
}

void UITimeBoosterPanel::UITimeBoosterController::OnSpawn(const UITimeBoosterSettings& settings)
{
    // A pooled slot comes back with the source its last OnDespawn cancelled; without a fresh one,
    // its next fade would be cancelled from the start.
    _despawnCancellationToken = Engine::CancellationTokenSource();
    _spriteHandle = settings.SpriteHandle;
    if (Engine::UI::Image* back = _backImage.Get(); back != nullptr && _spriteHandle != nullptr)
    {
        back->SetSprite(_spriteHandle->Object());
    }
    _state = settings.BoosterState;
    // Resetting to -1 makes a reused slot write its number again even when the new run starts at
    // the number the old one ended on.
    _latestIntTimeout = -1;
    UpdateCount();
}

void UITimeBoosterPanel::UITimeBoosterController::UpdateCount()
{
    if (_state == nullptr)
    {
        return;
    }
    // Rounding up keeps a started second on display: 2.3 seconds left shows 3, and 0 appears only
    // once the time has run out. Ticks that give the same whole number stop at the next check, so
    // the text and the punch change about once a second.
    const auto count = static_cast<std::int32_t>(std::ceil(_state->Timeout));
    if (count == _latestIntTimeout)
    {
        return;
    }
    if (Engine::UI::TextLabel* text = _countText.Get())
    {
        text->SetText(std::to_string(count));
    }
    _latestIntTimeout = count;
    PunchView();
}

void UITimeBoosterPanel::UITimeBoosterController::PunchView()
{
    Engine::UI::TextLabel* text = _countText.Get();
    if (text == nullptr)
    {
        return;
    }
    // A punch that starts over a running one would swing from its displaced scale.
    _punch.Kill(true);
    _punch = Engine::Tweens::PunchScale(text->GetSceneObject().GetTransform(),
                                        Engine::Vector3(PunchStrength, PunchStrength, PunchStrength),
                                        PunchDuration, 0, 1.0f)
                 .SetLink(text->GetSceneObject());
}

Engine::Task<void> UITimeBoosterPanel::UITimeBoosterController::Fade(float from, float to,
                                                                     Engine::CancellationToken token)
{
    Engine::UI::CanvasGroup* group = nullptr;
    if (Engine::SceneObject* view = _view.Get())
    {
        group = SceneObjectExtensions::Q1<Engine::UI::CanvasGroup>(*view);
    }
    // Without a canvas group the fade completes at once, so HideSlot goes straight on to return
    // the slot.
    if (group == nullptr)
    {
        co_return;
    }
    group->SetAlpha(from);
    // Either the panel's token or the slot's own despawn can end the tween. The linked source is a
    // local of the coroutine, so it lives until the wait is over.
    const Engine::CancellationTokenSource either =
        Engine::CancellationTokenSource::CreateLinked({token, _despawnCancellationToken.Token()});
    co_await Engine::Tweens::DoFade(*group, to, FadeDuration)
        .SetLink(group->GetSceneObject())
        .AwaitEnd(either.Token());
}

void UITimeBoosterPanel::UITimeBoosterController::OnDespawn()
{
    if (_spriteHandle != nullptr)
    {
        // The handle is emptied as it is disposed, because Dispose runs OnDespawn again on a slot
        // that may already have been despawned, and the icon must be released once.
        std::exchange(_spriteHandle, nullptr)->Dispose();
    }
    _despawnCancellationToken.Cancel();
    _punch.Kill(true);
}

void UITimeBoosterPanel::UITimeBoosterController::Dispose()
{
    OnDespawn();
    if (Engine::SceneObject* view = _view.Get())
    {
        Engine::Destroy(*view);
    }
}

UITimeBoosterPanel::UITimeBoosterFactory::UITimeBoosterFactory(
    std::shared_ptr<GameLayout> layout, std::shared_ptr<Engine::Content::ComponentTypes> types)
    : _types(std::move(types))
{
    if (Engine::SceneObject* panel = layout->FindDescendant(PanelName))
    {
        _template = SceneObjectExtensions::Q1(*panel, SlotTemplateName);
    }
    // Reached with an empty handle both when the panel is missing and when the panel has no slot,
    // so one message covers the two cases.
    if (_template.Get() == nullptr)
    {
        throw Engine::InvalidOperationException("The level layout has no \"" + std::string(SlotTemplateName) +
                                                "\" under \"" + std::string(PanelName) + "\"");
    }
    // The template serves only as a source for clones and must not show as a slot itself; the pool
    // activates the views it spawns.
    _template.Get()->SetActive(false);
}

std::shared_ptr<UITimeBoosterPanel::UITimeBoosterController>
UITimeBoosterPanel::UITimeBoosterFactory::Create()
{
    Engine::SceneObject* source = _template.Get();
    if (source == nullptr)
    {
        throw Engine::InvalidOperationException("The booster slot template is gone");
    }
    return std::make_shared<UITimeBoosterController>(Engine::Content::Instantiate(*_types, *source));
}

UITimeBoosterPanel::UITimeBoosterPool::UITimeBoosterPool(std::shared_ptr<UITimeBoosterFactory> factory,
                                                         std::shared_ptr<GameLayout> layout)
    : OverlayPool(std::move(factory), layout->FindDescendant(PanelName),
                  {.Activate = true, .Reparent = true, .LocalScaleOne = true})
{
}

UITimeBoosterPanel::UITimeBoosterPanel(
    std::shared_ptr<UITimeBoosterPool> pool,
    std::shared_ptr<Services::RuntimeResourcesService> runtimeResourcesService,
    std::shared_ptr<Services::ICoreTimeBoosterController> coreTimeBoosterController)
    : _timeBoosterPool(std::move(pool))
    , _runtimeResourcesService(std::move(runtimeResourcesService))
    , _coreTimeBoosterController(std::move(coreTimeBoosterController))
{
}

void UITimeBoosterPanel::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UITimeBoosterFactory>().AsSelf();
    builder.Register<UITimeBoosterPool>().AsSelf();
    builder.Register<UITimeBoosterPanel>().AsSelf();
}

void UITimeBoosterPanel::Initialize()
{
    CoreObject::Initialize();
    RegisterDisposable(_coreTimeBoosterController->BoosterStarted().Subscribe(
        [this](const BoosterStatePtr& state)
        {
            // The state is captured and passed on by value, so the run stays alive while its icon
            // loads, even if the event's sender lets go of it.
            Run([this, state](Engine::CancellationToken token) { return ShowSlot(state, std::move(token)); })
                .Forget();
        }));
    RegisterDisposable(_coreTimeBoosterController->BoosterStopped().Subscribe(
        [this](const BoosterStatePtr& state) { OnBoosterStopped(state); }));
}

void UITimeBoosterPanel::Tick()
{
    for (const auto& [type, slot] : _boosterControllers)
    {
        slot->UpdateCount();
    }
}

void UITimeBoosterPanel::Dispose()
{
    // The base is disposed before the slots are taken apart. Each collection is then swapped for
    // an empty one before its loop, so FindSlot finds nothing while the slots are being disposed.
    CoreObject::Dispose();
    // The pool disposes only the slots it holds; the shown and fading ones are the panel's.
    for (const auto& [type, slot] : std::exchange(_boosterControllers, {}))
    {
        slot->Dispose();
    }
    for (const auto& slot : std::exchange(_fadingSlots, {}))
    {
        slot->Dispose();
    }
}

std::shared_ptr<UITimeBoosterPanel::UITimeBoosterController> UITimeBoosterPanel::FindSlot(
    BoosterType boosterType) const
{
    const auto found = _boosterControllers.find(boosterType);
    return found != _boosterControllers.end() ? found->second : nullptr;
}

Engine::Task<void> UITimeBoosterPanel::ShowSlot(BoosterStatePtr state, Engine::CancellationToken token)
{
    const BoosterType type = state->BoosterType;
    auto icon = co_await _runtimeResourcesService->LoadBoosterIcon(type, token);
    if (icon == nullptr)
    {
        co_return;
    }
    // The booster may have stopped during the load. Its stop found no slot to hide, so a slot
    // spawned now would stay with no event to remove it. The icon has no owner yet and is released
    // here.
    if (!_coreTimeBoosterController->IsRunning(type))
    {
        icon->Dispose();
        co_return;
    }
    // From here the slot owns the icon and releases it in OnDespawn.
    auto slot = _timeBoosterPool->Spawn({state, std::move(icon)});
    // Over a slot still fading out after a stop just before: that one leaves on its own.
    _boosterControllers[type] = slot;
    Run([slot](Engine::CancellationToken fadeToken) { return slot->Fade(0.0f, 1.0f, std::move(fadeToken)); })
        .Forget();
}

void UITimeBoosterPanel::OnBoosterStopped(const BoosterStatePtr& state)
{
    const auto slot = FindSlot(state->BoosterType);
    // A slot already fading out has been deleted once; fading it again would return it twice.
    if (slot == nullptr || std::find(_fadingSlots.begin(), _fadingSlots.end(), slot) != _fadingSlots.end())
    {
        Logging::Log::Warning("Trying to delete booster from UI panel that doesn't exist: " +
                              DataObjects::FromBalancy::ToString(state->BoosterType));
        return;
    }
    // Listed before the hide is run, because a slot without a canvas group can finish fading
    // immediately, and HideSlot must find it here to take it off.
    _fadingSlots.push_back(slot);
    Run([this, type = state->BoosterType, slot](Engine::CancellationToken token)
        { return HideSlot(type, slot, std::move(token)); })
        .Forget();
}

Engine::Task<void> UITimeBoosterPanel::HideSlot(BoosterType boosterType,
                                                std::shared_ptr<UITimeBoosterController> slot,
                                                Engine::CancellationToken token)
{
    co_await slot->Fade(1.0f, 0.0f, token);
    // Fade can return early on cancellation, so this check keeps a cancelled hide from changing
    // the lists or handing the slot back to the pool.
    token.ThrowIfCancellationRequested();
    std::erase(_fadingSlots, slot);
    _timeBoosterPool->Despawn(slot);
    // A new run of the booster may have taken the entry meanwhile; its slot stays.
    if (const auto found = _boosterControllers.find(boosterType);
        found != _boosterControllers.end() && found->second == slot)
    {
        _boosterControllers.erase(found);
    }
}

}  // namespace Quorvane::UI::CoreGame
