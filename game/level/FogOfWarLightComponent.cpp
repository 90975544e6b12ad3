#include "game/level/FogOfWarLightComponent.h"

#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/ComponentTweens.h"
#include "engine/tweens/TransformTweens.h"
#include "game/level/FogOfWarService.h"

namespace Quorvane::Services
{
namespace
{

// The level scope injects while its scene is still being woken root by root, when the roots after
// the scope's own are not active in the hierarchy yet: an object counts as active when it and each
// of its ancestors below its root are switched on, so only what the designer switched off is not.
bool IsActiveAsBuilt(const Engine::SceneObject& object)
{
    if (object.IsActiveInHierarchy())
    {
        return true;
    }
    for (const Engine::SceneObject* current = &object; current->GetParent() != nullptr;
         current = current->GetParent())
    {
        if (!current->IsActiveSelf())
        {
            return false;
        }
    }
    return true;
}

}  // namespace

void FogOfWarLightComponent::Inject(Engine::DI::IObjectResolver& resolver)
{
    // Not through CallConstruct: a level without fog has no service, and its lights stay dark
    // instead of failing the scope's build.
    FogOfWarLightComponentConstruct(resolver.TryResolve<FogOfWarService>());
}

void FogOfWarLightComponent::FogOfWarLightComponentConstruct(std::shared_ptr<FogOfWarService> fogOfWarService)
{
    _fogOfWarService = std::move(fogOfWarService);
    _spriteRenderer = GetSceneObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
    if (Engine::SpriteRenderer* sprite = _spriteRenderer.Get())
    {
        sprite->SetEnabled(true);
    }
    GetTransform().SetLocalScale(Engine::Vector3::One() * Radius * ScaleFactor);
    if (IsActiveAsBuilt(GetSceneObject()))
    {
        if (auto* effect = GetSceneObject().GetComponentInChildren<Engine::Effects::ParticleSystem>(true))
        {
            effect->GetSceneObject().SetActive(false);
        }
        _activateMode = EActivateMode::Static;
    }
}

void FogOfWarLightComponent::OnEnable()
{
    const auto fog = _fogOfWarService.lock();
    if (fog == nullptr)
    {
        return;
    }
    if (_lightRegistration == nullptr)
    {
        const Engine::Vector3 position = GetTransform().GetPosition();
        _lightRegistration = fog->RegisterLight(position.X, position.Y, Radius, GetSceneObject().GetScene());
    }
    Engine::SpriteRenderer* sprite = _spriteRenderer.Get();
    switch (_activateMode)
    {
        case EActivateMode::Static:
            if (sprite != nullptr)
            {
                sprite->SetColor(Engine::Color::White());
            }
            break;
        case EActivateMode::Animated:
        {
            // A light switched on again while it still grows would take its partial size as its
            // size: the growth ends first.
            _scaleTween.Complete();
            Engine::Transform& transform = GetTransform();
            const Engine::Vector3 scale = transform.GetLocalScale();
            transform.SetLocalScale(Engine::Vector3::Zero());
            _scaleTween = Engine::Tweens::DoScale(transform, scale, ScaleInDuration);
            if (sprite != nullptr)
            {
                _fadeTween.Kill();
                sprite->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
                _fadeTween = Engine::Tweens::DoFade(*sprite, 1.0f, FadeDuration);
            }
            break;
        }
        default:
            throw Engine::ArgumentOutOfRangeException(
                "FogOfWarLightComponent's activate mode " +
                std::to_string(static_cast<std::int32_t>(_activateMode)) + " is out of range");
    }
}

void FogOfWarLightComponent::OnDisable()
{
    if (_lightRegistration != nullptr)
    {
        _lightRegistration->Dispose();
        _lightRegistration = nullptr;
    }
}

void FogOfWarLightComponent::FadeOut()
{
    if (Engine::SpriteRenderer* sprite = _spriteRenderer.Get())
    {
        _fadeTween.Kill();
        _fadeTween = Engine::Tweens::DoFade(*sprite, 0.0f, FadeDuration);
    }
}

void FogOfWarLightComponent::HandleDestroyed()
{
    CoreComponent::HandleDestroyed();
    // The light's tweens end with it, also when the component goes without its object.
    _scaleTween.Kill();
    _fadeTween.Kill();
}

}  // namespace Quorvane::Services
