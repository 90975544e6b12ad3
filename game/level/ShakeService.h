#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Services
{

// Shakes a transform (in the level, the current virtual camera) along short fixed offset
// sequences: one sequence of x offsets, one of z rotations and one of y offsets, each picked at
// random, played in six equal steps, and the transform put back where it was when the shake ends.
// One shake at a time. One instance per level scope; main thread only.
class ShakeService final : public Core::CoreObject
{
public:
    enum class EState : std::int32_t
    {
        Waiting = 0,
        Shaking = 1,
    };

    // Five sequences of six offsets per table: x in world units, z rotation in degrees, y in world
    // units; each offset is scaled by the shake's intensity.
    using Sequence = std::array<float, 6>;
    using Table = std::array<Sequence, 5>;
    static const Table NumberSequenceForX;
    static const Table NumberSequenceForRotate;
    static const Table NumberSequenceForY;

    using Dependencies = Engine::DI::Deps<Engine::IRandom>;
    explicit ShakeService(std::shared_ptr<Engine::IRandom> random);

    // A singleton of `builder`'s scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Shakes `transform` for `seconds` with `intensity`; ends at once while another shake runs,
    // leaving that one as it is. A shake that plays to its end puts the transform back at its
    // world position and rotation from the start; one whose object is destroyed, or that the
    // service's end stops, leaves it where it is. Either way the service is ready again after.
    Engine::Task<void> Shake(Engine::Transform& transform, float seconds, float intensity);

    EState GetState() const { return _state; }

private:
    Engine::Task<void> Play(Engine::Ref<Engine::SceneObject> target, float seconds, float intensity,
                            Engine::CancellationToken token);

    std::shared_ptr<Engine::IRandom> _random;
    EState _state = EState::Waiting;
};

}  // namespace Quorvane::Services
