/*
 * Runs the particle systems of one effect instance through start, wait and stop as coroutines that
 * poll the particle counts. A run first waits for a particle to appear, then for all of them to be
 * gone. Each poll goes through AnyParticle, which throws once the instance is gone, and that ends
 * the waiting task. The polling predicates capture this, so the controller must outlive the tasks
 * it started.
 */
#include "framework/effects/VFXPlayableController.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::Core::VFX
{

VFXPlayableController::VFXPlayableController(Engine::SceneObject& instance) : _instance(&instance)
{
    // Collected once: systems added to the instance later are not picked up, and one that is
    // destroyed on its own leaves an empty handle, which the loops below skip.
    for (auto* system : instance.GetComponentsInChildren<Engine::Effects::ParticleSystem>(true))
    {
        _systems.emplace_back(system);
    }
}

void VFXPlayableController::OnSpawn(const VFXPlayData& data)
{
    _data = data;
    // The provider is asked only here, so a moving target is not followed afterwards; without a
    // provider the instance stays where it is.
    if (auto* instance = _instance.Get(); instance != nullptr && data.Position != nullptr)
    {
        instance->GetTransform().SetPosition(data.Position->GetScreenPosition());
    }
}

void VFXPlayableController::OnDespawn()
{
    if (auto* instance = _instance.Get())
    {
        instance->SetActive(false);
    }
}

void VFXPlayableController::Dispose()
{
    if (auto* instance = _instance.Get())
    {
        Engine::Destroy(*instance);
    }
    // Clearing the handle makes IsDisposed true at once, before the end of the frame, and a second
    // Dispose do nothing.
    _instance = nullptr;
}

bool VFXPlayableController::AnyParticle() const
{
    if (_instance.Get() == nullptr)
    {
        throw Engine::OperationCanceledException();
    }
    for (const auto& system : _systems)
    {
        if (const auto* live = system.Get(); live != nullptr && live->GetParticleCount() > 0)
        {
            return true;
        }
    }
    return false;
}

Engine::Task<void> VFXPlayableController::StartParticleSystems()
{
    for (const auto& system : _systems)
    {
        if (auto* live = system.Get())
        {
            // Particles left from an earlier run would satisfy the wait below at once, so they are
            // removed before playing.
            live->Clear(true);
            live->Emission().Enabled = true;
            live->Play(true);
        }
    }
    // A named predicate: g++ 12 frees a capturing closure written inside a co_await twice.
    auto started = [this] { return AnyParticle(); };
    co_await Engine::WaitUntil(std::move(started));
}

Engine::Task<void> VFXPlayableController::WaitUntilEmpty()
{
    auto empty = [this] { return !AnyParticle(); };
    co_await Engine::WaitUntil(std::move(empty));
}

Engine::Task<void> VFXPlayableController::StopParticleSystems()
{
    for (const auto& system : _systems)
    {
        if (auto* live = system.Get())
        {
            live->Stop(true, Engine::Effects::EParticleStopBehavior::StopEmitting);
        }
    }
    co_await WaitUntilEmpty();
}

Engine::Task<void> VFXPlayableController::PlayOneShot()
{
    co_await StartParticleSystems();
    // Waiting for emptiness is only meaningful after the first particle: before it, the systems
    // are empty too and the effect would end unseen.
    co_await WaitUntilEmpty();
}

Engine::Task<void> VFXPlayableController::PlayLoopWithCancellationToken(Engine::CancellationToken token)
{
    co_await StartParticleSystems();
    auto stopped = [this, token]
    {
        // Called for its exception, not its result: without it, destroying the instance would
        // leave this wait running until the token is cancelled.
        AnyParticle();
        return token.IsCancellationRequested();
    };
    co_await Engine::WaitUntil(std::move(stopped));
    co_await StopParticleSystems();
}

}  // namespace Quorvane::Core::VFX
