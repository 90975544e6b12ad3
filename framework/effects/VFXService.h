#pragma once

#include <memory>

#include "engine/content/ContentModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/effects/PositionProviders.h"
#include "framework/effects/VFXPlayableController.h"

namespace Quorvane::Core::VFX
{

// Plays particle effects from templates. Every call makes its own instance at the root of the
// active scene (a scene change takes it along) and nothing is pooled. Root-scope singleton with
// no state; main thread only.
class VFXService
{
public:
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Completes once the effect showed a particle, all of them died and the instance was
    // destroyed. An effect that never empties (a looping emitter) never completes; destroying the
    // instance meanwhile ends the task cancelled.
    Engine::Task<void> PlayOneShot(const Engine::Content::Template& effect,
                                   std::shared_ptr<IPositionProvider> position);
    // Plays until `token` is cancelled, then stops emitting; completes when the last particle
    // died. The instance stays until `attachTarget` is destroyed, which removes it at once.
    Engine::Task<void> CreateAttached(const Engine::Content::Template& effect,
                                      Engine::SceneObject& attachTarget,
                                      std::shared_ptr<IPositionProvider> position,
                                      Engine::CancellationToken token);
    // A new instance of `effect` without a parent.
    Engine::SceneObject& Instantiate(const Engine::Content::Template& effect);
};

}  // namespace Quorvane::Core::VFX
