#pragma once

#include <vector>

#include "engine/di/EntryPoints.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/entities/EnvironmentEffect.h"

namespace Quorvane::Entities
{

// Rings of particles that spread out from where the ground was cleaned: every particle system on
// the object or under it (inactive ones included) waits stopped, its ring shrunk to nothing, and a
// play grows each ring back to full size while it emits, then ends the emission and lets the last
// particles live out. One full radius serves every ring: the last system's, in scene order. After
// the first play the rings stay at full size.
class EnvironmentalParticleWave final : public EnvironmentEffect, public Engine::DI::IInitializable
{
public:
    // Collects the systems, keeps the full radius, shrinks the rings and stops every system.
    void Initialize() override;

    // Moves the wave to `position` in x and y (keeping its own depth) and plays every system; each
    // ring grows to the full radius over radius × 0.4 seconds with the tweens' default ease, a
    // growth that dies with the wave's object.
    void Play(const Engine::Vector3& position) override;

private:
    std::vector<Engine::Ref<Engine::Effects::ParticleSystem>> _internalParticles;
    float _initRadius = 0.0f;
};

}  // namespace Quorvane::Entities
