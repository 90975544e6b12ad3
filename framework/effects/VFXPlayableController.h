#pragma once

#include <memory>
#include <vector>

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/effects/PositionProviders.h"
#include "framework/pools/IPoolable.h"

namespace Quorvane::Core::VFX
{

enum class PlayVFXMode
{
    OneShot = 0,
    Loop = 1,
};

struct VFXPlayData
{
    Engine::Ref<Engine::SceneObject> Clip;
    PlayVFXMode Mode = PlayVFXMode::OneShot;
    std::shared_ptr<IPositionProvider> Position;
};

// Wraps one effect instance. The particle systems are collected at construction, the root's
// first, depth-first, inactive ones included. The instance belongs to the scene; the controller
// only holds a handle to it. Every wait ends cancelled once the instance is destroyed.
class VFXPlayableController : public Pools::IPoolable<VFXPlayData>
{
public:
    explicit VFXPlayableController(Engine::SceneObject& instance);

    // Keeps `data` and moves the instance to its provider's position (the rotation is not used).
    void OnSpawn(const VFXPlayData& data) override;
    // Deactivates the instance.
    void OnDespawn() override;
    // Destroys the instance (released at the end of the frame) and forgets it.
    void Dispose() override;
    bool IsDisposed() const { return _instance.Get() == nullptr; }
    Engine::SceneObject* GetView() const { return _instance.Get(); }

    // Clears, enables emission and plays every system; completes once one holds a particle.
    Engine::Task<void> StartParticleSystems();
    // Stops emission; completes once every system is empty.
    Engine::Task<void> StopParticleSystems();
    // Start, then wait until every system is empty.
    Engine::Task<void> PlayOneShot();
    // Start, wait for `token`, then Stop.
    Engine::Task<void> PlayLoopWithCancellationToken(Engine::CancellationToken token);

private:
    Engine::Task<void> WaitUntilEmpty();
    bool AnyParticle() const;

    std::vector<Engine::Ref<Engine::Effects::ParticleSystem>> _systems;
    Engine::Ref<Engine::SceneObject> _instance;
    VFXPlayData _data;
};

}  // namespace Quorvane::Core::VFX
