/*
 * Pushes the zone's mode on activation and pops it on deactivation, with a countdown in Update
 * that can end the zone early. The camera service is held weakly, so the zone does not keep it
 * alive.
 */
#include "game/entities/CameraZone.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/level/CoreGameCameraService.h"

namespace Quorvane::Entities
{

void CameraZone::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &CameraZone::CameraZoneConstruct);
}

void CameraZone::CameraZoneConstruct(std::shared_ptr<Services::CoreGameCameraService> cameraService)
{
    _cameraService = std::move(cameraService);
}

void CameraZone::Update()
{
    TriggerZone::Update();
    if (ActivateMode != EMode::Timeout || !WasActive())
    {
        return;
    }
    Timeout -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
    // Zero itself is not yet the end: with Timeout 1.0 and frames of 0.4 seconds it goes 0.6, 0.2,
    // -0.2 and ends in the third frame.
    if (Timeout < 0.0f)
    {
        // Switching the object off runs OnDisable, which takes the mode off while active.
        GetSceneObject().SetActive(false);
    }
}

void CameraZone::Activate()
{
    if (const auto cameraService = _cameraService.lock(); cameraService != nullptr && Mode != nullptr)
    {
        cameraService->PushMode(Mode);
    }
}

void CameraZone::Deactivate()
{
    if (const auto cameraService = _cameraService.lock(); cameraService != nullptr && Mode != nullptr)
    {
        // Pops by the pointer now in Mode, so Mode must stay the same object between push and pop.
        cameraService->PopMode(Mode.get());
    }
}

}  // namespace Quorvane::Entities
