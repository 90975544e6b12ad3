#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Disposable.h"
#include "engine/di/IInjectable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/tweens/Tween.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Services
{

class FogOfWarService;

// A light of the fog: a circle of `Radius` world units that clears the fog in the mask (through
// its first sprite renderer, on the object or below it, which the designer puts on
// FogOfWarService::LightLayer, scaled so that a sprite of radius one at scale one matches the
// circle) and lets the objects inside it be tapped. It is registered with the fog while it is
// enabled, at the position it has then.
//
// Injected by the level scope's scene injector. A light that is active when the level is built
// shows at once (Static) and switches off its particle effect; one the designer left inactive
// keeps Animated and its effect: when it is switched on in play it grows in over 0.5 s and fades in
// over 1.5 s. In a level without fog, or before it is injected, a light registers nothing. Main
// thread only.
class FogOfWarLightComponent final : public Core::CoreComponent,
                                     public Core::IAutoInject,
                                     public Engine::DI::IInjectable
{
public:
    enum class EActivateMode : std::int32_t
    {
        Static = 0,
        Animated = 1,
    };

    static constexpr float ScaleInDuration = 0.5f;
    static constexpr float FadeDuration = 1.5f;

    // Authored.
    float Radius = 0.0f;
    float ScaleFactor = 1.0f;

    // Takes the level's fog when it has one (a level without fog has none to give).
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps `fogOfWarService` (none in a level without fog), shows the sprite at the light's size
    // and, when the light is active as the level is built, makes it Static with its effect off.
    void FogOfWarLightComponentConstruct(std::shared_ptr<FogOfWarService> fogOfWarService);

    // Registers unless registered, then shows the sprite as its mode says. Throws
    // ArgumentOutOfRangeException for a mode outside the enumeration.
    void OnEnable() override;
    // Removes the light's circle.
    void OnDisable() override;

    // Fades the sprite out in 1.5 s.
    void FadeOut();

    EActivateMode GetActivateMode() const { return _activateMode; }
    bool IsRegistered() const { return _lightRegistration != nullptr; }
    Engine::SpriteRenderer* GetSpriteRenderer() const { return _spriteRenderer.Get(); }

protected:
    void HandleDestroyed() override;

private:
    EActivateMode _activateMode = EActivateMode::Animated;
    std::weak_ptr<FogOfWarService> _fogOfWarService;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::DisposablePtr _lightRegistration;
    Engine::Tweens::Tween _scaleTween;
    Engine::Tweens::Tween _fadeTween;
};

}  // namespace Quorvane::Services
