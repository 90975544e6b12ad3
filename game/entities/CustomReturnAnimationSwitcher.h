#pragma once

#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/di/EntryPoints.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities
{

// Plays skeletal animation sequences that follow how much of a building site's delivery has
// arrived. With n entries, a delivered share p plays entry round((n - 1) x p), halves going to the
// even entry, on track 0 of the first skeleton on this object or below it (inactive included):
// the entry's first name at once and each further one queued after it, the last one looping when
// the entry asks for it. An entry already playing is not started again. The share is that of the
// first building site on this object or above it (inactive included), followed from the first
// frame in which the skeleton has its animation state. A share outside [0, 1] plays the nearest
// entry; without entries, a skeleton or a site nothing plays. Initialised by the level scope's
// scene injector; main thread only.
class CustomReturnAnimationSwitcher final : public Core::CoreComponent,
                                            public Core::IAutoInject,
                                            public Engine::DI::IInitializable
{
public:
    // One sequence of animations.
    struct AnimationEntry
    {
        std::vector<std::string> Queue;
        bool Loop = false;
    };

    // Authored.
    std::vector<AnimationEntry> Animations;

    void Initialize() override;

    // Plays the entry for the share `progress`, unless it is the one playing.
    void Switch(float progress);

    // The entry playing; -1 before the first.
    int GetCurrentAnimationIndex() const { return _currentAnimationIndex; }

private:
    Engine::Task<void> Follow(Engine::CancellationToken token);

    Engine::Ref<Engine::Animation::SkeletonAnimation> _skeleton;
    int _currentAnimationIndex = -1;
};

}  // namespace Quorvane::Entities
