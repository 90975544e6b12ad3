/*
 * Plays the effects of a jump through the effect service. PlayTeleportFX reads both effects from
 * the worker settings at the time of the call and passes them to PlayAt, which skips an unset one,
 * so either end can go without an effect.
 */
#include "game/level/EffectsController.h"

#include "engine/math/Quaternion.h"
#include "framework/effects/PositionProviders.h"
#include "framework/effects/VFXService.h"
#include "game/level/WorkerSettings.h"

namespace Quorvane::Services
{
namespace
{

void PlayAt(Core::VFX::VFXService& vfx, const Engine::Content::AssetRef<Engine::Content::Template>& effect,
            const Engine::Vector3& position)
{
    if (const Engine::Content::Template* played = effect.Get())
    {
        // The provider holds a copy of nothing but a fixed place, so the effect stays where it
        // started while the walker moves on.
        vfx.PlayOneShot(*played, std::make_shared<Core::VFX::StaticPositionProvider>(
                                     position, Engine::Quaternion::Identity()))
            .Forget();
    }
}

}  // namespace

void EffectsController::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<EffectsController>().AsSelf();
}

EffectsController::EffectsController(std::shared_ptr<Core::VFX::VFXService> vfxService,
                                     std::shared_ptr<WorkerSettings> workerSettings)
    : _vfxService(std::move(vfxService))
    , _workerSettings(std::move(workerSettings))
{
}

void EffectsController::PlayTeleportFX(const Engine::Vector3& from, const Engine::Vector3& to)
{
    PlayAt(*_vfxService, _workerSettings->TeleportFromVFX, from);
    PlayAt(*_vfxService, _workerSettings->TeleportToVFX, to);
}

}  // namespace Quorvane::Services
