#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Random.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Observable.h"
#include "framework/core/IAutoInject.h"
#include "game/level/AITaskKinds.h"

namespace Quorvane::Entities
{

// A decorative animal that wanders inside a box around where it was placed, for ever: it picks a
// point in the box, turns to it, walks there at Speed playing its up or down walk, rests for a
// random time between MinIdleTimeout and MaxIdleTimeout playing its idle animation, and picks
// again. It lives on every frame of its scene, paused level or not, and advances by the frame's
// time step. Points and rests are drawn from the injected random source; until the level scope
// injected it the animal stands.
class SimpleAnimal final : public Engine::Component, public Core::IAutoInject, public Engine::DI::IInjectable
{
public:
    // One step of the wander loop, ticked with the animal's object: done when its function says
    // so; its stop action, when given, runs after the base stop.
    using AISceneObjectFunctionTask = Services::AIFunctionTask<Engine::SceneObject, Engine::Unit>;

    // Authored: the art faces left, so the animal is mirrored while it walks right.
    bool FlipHorizontal = true;
    // Authored: the wander area, relative to where the animal stands when it is created.
    Engine::Bounds Bounds{Engine::Vector3::Zero(), Engine::Vector3::One()};
    // Authored: the walks up and down the screen and the rest, played looping on track 0 of the
    // first skeleton on the object or under it.
    std::string MovementUpAnimation;
    std::string MovementDownAnimation;
    std::string IdleAnimation;
    // Authored: units per second, and the bounds of a rest in seconds.
    float Speed = 5.0f;
    float MinIdleTimeout = 5.0f;
    float MaxIdleTimeout = 15.0f;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void SimpleAnimalConstruct(std::shared_ptr<Engine::IRandom> random);

    // Makes the wander area absolute and builds the loop.
    void Awake() override;
    void Update() override;

private:
    bool Choose();
    bool Walk();
    bool Rest();
    bool Wait();
    void PlayLooping(const std::string& animation);

    Engine::Ref<Engine::Animation::SkeletonAnimation> _skeletonAnimation;
    std::array<std::unique_ptr<AISceneObjectFunctionTask>, 4> _tasks;
    Engine::Vector2 _nextPoint;
    float _idleTimeout = 0.0f;
    std::size_t _currentTaskIndex = 0;
    std::shared_ptr<Engine::IRandom> _random;
};

}  // namespace Quorvane::Entities
