/*
 * Ages and emits particles in steps of time. Update, with the frame's delta, and Simulate, with a
 * given length, both end in Advance, which ages the live particles, removes the expired ones, then
 * walks the emission cycle in chunks. Emit turns each chunk into births by rate and by burst, and
 * Spawn adds them within the particle limit. The cycle position and the unspent fraction of a
 * particle carry over from one step to the next.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace Engine::Effects
{

namespace
{

// NaN and negative settings read as 0.
float NonNegative(float value)
{
    return value > 0.0f ? value : 0.0f;
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action)
{
    if (!withChildren)
    {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true))
    {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, EParticleStopBehavior behavior)
{
    ForEach(withChildren,
            [behavior](ParticleSystem& system)
            {
                system._state = EState::Stopped;
                system._emitting = false;
                if (behavior == EParticleStopBehavior::StopEmittingAndClear)
                {
                    system._particles.clear();
                }
            });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    ForEach(withChildren,
            [seconds, restart](ParticleSystem& system) { system.SimulateSelf(seconds, restart); });
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (!withChildren)
    {
        return IsAliveSelf();
    }
    auto systems = GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
    return std::any_of(systems.begin(), systems.end(),
                       [](const ParticleSystem* system) { return system->IsAliveSelf(); });
}

void ParticleSystem::OnEnable()
{
    // A system that Simulate left paused stays paused when it is enabled again.
    if (_main.PlayOnAwake && _state == EState::Stopped)
    {
        PlaySelf();
    }
}

void ParticleSystem::Update()
{
    // A stopped system that still holds particles goes on to Advance so they can age out;
    // _emitting is false by then, so none are added.
    if (_state == EState::Paused || (_state == EState::Stopped && _particles.empty()))
    {
        return;
    }
    Advance(Runtime::Current().GetLoop().Time().DeltaTime);
}

void ParticleSystem::PlaySelf()
{
    if (_state == EState::Stopped)
    {
        _cycleTime = 0.0f;
        _rateCarry = 0.0f;
        _emitting = true;
    }
    _state = EState::Playing;
}

void ParticleSystem::SimulateSelf(float seconds, bool restart)
{
    if (restart)
    {
        _particles.clear();
    }
    if (restart || _state == EState::Stopped)
    {
        _cycleTime = 0.0f;
        _rateCarry = 0.0f;
        _emitting = true;
    }
    // Set before Advance, whose closing check stops a playing system only: a one-shot simulated
    // past its end stays paused.
    _state = EState::Paused;
    Advance(seconds);
}

void ParticleSystem::Advance(float seconds)
{
    // Written as a negation so that NaN returns here too.
    if (!(seconds > 0.0f))
    {
        return;
    }
    for (Particle& particle : _particles)
    {
        particle.Age += seconds;
    }
    // Expired particles go before emission, which frees their room under MaxParticles for the
    // newborn ones.
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });

    const float cycle = CycleLength();
    float remaining = seconds;
    if (_emitting && _main.Looping)
    {
        // Only the last cycle and one lifetime before the end can leave particles alive, so a long
        // step (a big Simulate) skips the cycles before without emitting them one by one.
        const float relevant = cycle + NonNegative(_main.StartLifetime);
        if (remaining > relevant)
        {
            // Keeps the phase of the cycle. With a cycle of 5, a lifetime of 2, _cycleTime 1 and a
            // step of 20, 7 seconds are relevant and 13 are skipped: fmod(14, 5) puts the cycle at
            // 4, and the remaining 7 seconds end it at 1, as 21 seconds would.
            _cycleTime = std::fmod(_cycleTime + (remaining - relevant), cycle);
            _rateCarry = 0.0f;
            remaining = relevant;
        }
    }
    while (_emitting && remaining > 0.0f)
    {
        const bool reachesEnd = remaining >= cycle - _cycleTime;
        const float chunk = reachesEnd ? cycle - _cycleTime : remaining;
        remaining -= chunk;
        // remaining is already reduced by the chunk, so it is the time from the chunk's end to the
        // step's end, the age of a particle born at that end.
        Emit(_cycleTime, _cycleTime + chunk, remaining);
        if (!reachesEnd)
        {
            _cycleTime += chunk;
        }
        else if (_main.Looping)
        {
            _cycleTime = 0.0f;
        }
        else
        {
            _cycleTime = cycle;
            _emitting = false;
        }
    }
    if (_state == EState::Playing && !_emitting && _particles.empty())
    {
        _state = EState::Stopped;
    }
}

void ParticleSystem::Emit(float cycleFrom, float cycleTo, float ageAtEnd)
{
    if (!_emission.Enabled)
    {
        return;
    }
    const float rate = NonNegative(_emission.RateOverTime);
    if (rate > 0.0f)
    {
        // With rate 10, no carry and a span of 0.25, 2.5 particles accrue: two are born, 0.5 is
        // carried, and their ages at the span's end are 0.05 and 0.15.
        double accrued = _rateCarry + static_cast<double>(rate) * (cycleTo - cycleFrom);
        const double whole = std::floor(accrued);
        _rateCarry = static_cast<float>(accrued - whole);
        // Capped while still a double, since converting a value too large for int is undefined.
        // The loop starts at the newest, so the oldest births are the ones dropped.
        const int count =
            static_cast<int>(std::min(whole, static_cast<double>(std::max(_main.MaxParticles, 0))));
        // Counted back from the end of the span, the k-th newest was born (carry + k) / rate earlier.
        for (int k = 0; k < count; ++k)
        {
            Spawn(ageAtEnd + (_rateCarry + static_cast<float>(k)) / rate, 1);
        }
    }
    for (const ParticleBurst& burst : _emission.Bursts)
    {
        // Half-open, so a burst on the border of two chunks fires in the later one alone.
        if (burst.Time >= cycleFrom && burst.Time < cycleTo)
        {
            Spawn(ageAtEnd + (cycleTo - burst.Time), burst.Count);
        }
    }
}

void ParticleSystem::Spawn(float age, int count)
{
    const float lifetime = NonNegative(_main.StartLifetime);
    // Born and dead within the same step.
    if (age >= lifetime)
    {
        return;
    }
    // Negative when MaxParticles was lowered below the live count; the inner max then keeps the
    // clamp's bounds in order and nothing is added.
    const int room = std::max(_main.MaxParticles, 0) - static_cast<int>(_particles.size());
    _particles.insert(_particles.end(), static_cast<std::size_t>(std::clamp(count, 0, std::max(room, 0))),
                      Particle{age, lifetime});
}

float ParticleSystem::CycleLength() const
{
    // NaN fails the comparison and yields MinDuration, so the cycle is positive for fmod and for
    // the chunk loop.
    return _main.Duration >= MinDuration ? _main.Duration : MinDuration;
}

}  // namespace Engine::Effects
