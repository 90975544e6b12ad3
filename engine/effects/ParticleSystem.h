#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine::Effects
{

enum class EParticleShape
{
    Circle,
    Donut,
};

enum class EParticleStopBehavior
{
    // Emission ends; the particles alive live out their lifetime.
    StopEmitting,
    // Emission ends and every particle goes at once.
    StopEmittingAndClear,
};

// `Count` particles at `Time` seconds into each cycle of the system.
struct ParticleBurst
{
    float Time = 0.0f;
    int Count = 0;
};

// The system's timing. The defaults are those of a freshly made effect.
struct ParticleMainModule
{
    // Seconds of one emission cycle; shorter than MinDuration counts as MinDuration.
    float Duration = 5.0f;
    // A looping system starts a new cycle when one ends and emits until stopped; a one-shot system
    // stops emitting at the end of its cycle and stops playing once its last particle died.
    bool Looping = true;
    // Seconds each particle lives; it dies in the first update that takes its age to this.
    float StartLifetime = 5.0f;
    // The system plays by itself whenever it becomes active and enabled.
    bool PlayOnAwake = true;
    // Emission beyond this many live particles is dropped.
    int MaxParticles = 1000;
};

struct ParticleEmissionModule
{
    // Switching emission off keeps the system playing (its cycle goes on) without new particles.
    bool Enabled = true;
    // Particles per second, spread evenly over time.
    float RateOverTime = 10.0f;
    // Each fires when the cycle passes its time, for times in [0, Duration).
    std::vector<ParticleBurst> Bursts;
};

// Where particles are born. The headless simulation keeps no positions, so the shape is data that
// the game reads, writes and tweens.
struct ParticleShapeModule
{
    EParticleShape Type = EParticleShape::Circle;
    float Radius = 1.0f;
};

// A particle effect, simulated headless: each particle is an age that grows with the frame's
// scaled delta until it reaches the particle's lifetime. The settings modules are plain data the
// owner edits in place; a particle keeps the lifetime it was born with.
//
// States: a system plays (its cycle runs and it emits), is paused (nothing advances, after
// Simulate) or is stopped. A stopped system still ages and kills the particles it has, so "stop
// emitting" lets the effect fade out. Calls with `withChildren` act on this system and every
// particle system on the object's descendants (inactive ones included), depth-first.
class ParticleSystem final : public Component
{
public:
    static constexpr float MinDuration = 0.05f;

    ParticleMainModule& Main() { return _main; }
    const ParticleMainModule& Main() const { return _main; }
    ParticleEmissionModule& Emission() { return _emission; }
    const ParticleEmissionModule& Emission() const { return _emission; }
    ParticleShapeModule& Shape() { return _shape; }
    const ParticleShapeModule& Shape() const { return _shape; }

    // Resumes a paused system; a stopped one starts a new cycle from its beginning, keeping the
    // particles it still has. A playing system goes on as it is.
    void Play(bool withChildren = true);
    // Ends emission at once. The system no longer plays; see EParticleStopBehavior for its
    // particles.
    void Stop(bool withChildren = true, EParticleStopBehavior behavior = EParticleStopBehavior::StopEmitting);
    // Removes every particle; the state stays as it is.
    void Clear(bool withChildren = true);
    // Advances the system by `seconds` at once and leaves it paused (Play resumes it). With
    // `restart` the system first clears and starts its cycle anew; a stopped system always starts
    // its cycle anew. Negative or not-a-number seconds advance nothing.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // From Play until Stop, or until a one-shot system finished its cycle and its last particle.
    bool IsPlaying() const { return _state == EState::Playing; }
    // Emitting or still holding particles (this system, or one of its children with
    // `withChildren`). An effect may be removed once this is false.
    bool IsAlive(bool withChildren = true) const;
    int GetParticleCount() const { return static_cast<int>(_particles.size()); }

    void OnEnable() override;
    void Update() override;

private:
    enum class EState
    {
        Stopped,
        Playing,
        Paused,
    };

    struct Particle
    {
        float Age;
        float Lifetime;
    };

    template <class F>
    void ForEach(bool withChildren, F&& action);

    void PlaySelf();
    void SimulateSelf(float seconds, bool restart);
    bool IsAliveSelf() const { return _emitting || !_particles.empty(); }
    void Advance(float seconds);
    void Emit(float cycleFrom, float cycleTo, float ageAtEnd);
    // Adds up to `count` particles of `age`, as far as MaxParticles allows.
    void Spawn(float age, int count);
    float CycleLength() const;

    ParticleMainModule _main;
    ParticleEmissionModule _emission;
    ParticleShapeModule _shape;
    std::vector<Particle> _particles;
    EState _state = EState::Stopped;
    // Seconds into the current cycle.
    float _cycleTime = 0.0f;
    // The fraction of a particle that the emission rate has accrued but not yet emitted.
    float _rateCarry = 0.0f;
    // Playing (or paused) within its cycle: a one-shot system stops emitting at the end of it.
    bool _emitting = false;
};

}  // namespace Engine::Effects
