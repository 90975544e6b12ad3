#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/audio/AudioPlayableController.h"
#include "framework/pools/IPoolFactory.h"
#include "framework/pools/Pool.h"

namespace Quorvane::Core::Audio
{

// Makes the pool's audio sources under one container object kept across scene loads
// ("audio-playable-container"), each a copy of the inactive template "audio-playable" that holds
// one audio source. Made in the current runtime's scenes; the objects stay with them.
class AudioPlayableFactory : public Pools::IPoolFactory<AudioPlayableController, AudioPlayData>
{
public:
    AudioPlayableFactory();

    // A new inactive copy of the template under the container, wrapped in a controller.
    std::shared_ptr<AudioPlayableController> Create() override;

    Engine::SceneObject* GetContainer() const { return _container.Get(); }

private:
    Engine::Ref<Engine::SceneObject> _container;
    Engine::Ref<Engine::SceneObject> _template;
};

// The pool of audio sources: a spawned source gets its volume and its object active, a returned
// one its object inactive. It never shrinks and has no limit.
class AudioPlayablePool : public Pools::Pool<AudioPlayableController, AudioPlayData>
{
public:
    using Dependencies = Engine::DI::Deps<AudioPlayableFactory>;
    explicit AudioPlayablePool(std::shared_ptr<AudioPlayableFactory> factory);

    std::shared_ptr<AudioPlayableController> Spawn(const AudioPlayData& data) override;
    void Despawn(const std::shared_ptr<AudioPlayableController>& controller) override;
};

}  // namespace Quorvane::Core::Audio
