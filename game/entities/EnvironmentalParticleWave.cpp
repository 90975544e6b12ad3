/*
 * Spreads particle rings by tweening the emission radius of each system collected at
 * initialization. Initialize has to run before Play, since it fills the list and records the
 * radius that serves as every tween's target and sets its duration.
 */
#include "game/entities/EnvironmentalParticleWave.h"

#include "engine/tweens/Tweens.h"

namespace Quorvane::Entities
{

void EnvironmentalParticleWave::Initialize()
{
    // Every shape the engine's systems emit from is a circle or a ring, so every system takes part.
    for (Engine::Effects::ParticleSystem* system :
         GetSceneObject().GetComponentsInChildren<Engine::Effects::ParticleSystem>(true))
    {
        _internalParticles.emplace_back(system);
        // Read before the next line shrinks the shape, otherwise the full size would be lost. Each
        // pass overwrites the previous system's value.
        _initRadius = system->Shape().Radius;
        system->Shape().Radius = 0.001f;
        system->Stop(false);
    }
}

void EnvironmentalParticleWave::Play(const Engine::Vector3& position)
{
    Engine::Transform& transform = GetSceneObject().GetTransform();
    transform.SetPosition({position.X, position.Y, transform.GetPosition().Z});
    for (const Engine::Ref<Engine::Effects::ParticleSystem>& ref : _internalParticles)
    {
        Engine::Effects::ParticleSystem* system = ref.Get();
        if (system == nullptr)
        {
            continue;
        }
        system->Play(false);
        // The callbacks run after this loop has ended, so they hold their own copy of the
        // reference and check it again on each call. A full radius of 5 grows over 2 seconds.
        Engine::Tweens::To([ref] { return ref.Get() != nullptr ? ref.Get()->Shape().Radius : 0.0f; },
                           [ref](float radius)
                           {
                               if (auto* grown = ref.Get())
                               {
                                   grown->Shape().Radius = radius;
                               }
                           },
                           _initRadius, _initRadius * 0.4f)
            .SetLink(GetSceneObject())
            .OnComplete(
                [ref]
                {
                    if (auto* grown = ref.Get())
                    {
                        grown->Stop(true, Engine::Effects::EParticleStopBehavior::StopEmitting);
                    }
                });
    }
}

}  // namespace Quorvane::Entities
