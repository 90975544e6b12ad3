#include "framework/effects/VFXService.h"

#include "engine/content/ContentBuilder.h"

namespace Quorvane::Core::VFX
{

void VFXService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<VFXService>().AsSelf();
}

Engine::SceneObject& VFXService::Instantiate(const Engine::Content::Template& effect)
{
    return Engine::Content::Instantiate(effect, nullptr);
}

Engine::Task<void> VFXService::PlayOneShot(const Engine::Content::Template& effect,
                                           std::shared_ptr<IPositionProvider> position)
{
    Engine::SceneObject& instance = Instantiate(effect);
    auto controller = std::make_shared<VFXPlayableController>(instance);
    controller->OnSpawn({&instance, PlayVFXMode::OneShot, std::move(position)});
    co_await controller->PlayOneShot();
    controller->OnDespawn();
    controller->Dispose();
}

Engine::Task<void> VFXService::CreateAttached(const Engine::Content::Template& effect,
                                              Engine::SceneObject& attachTarget,
                                              std::shared_ptr<IPositionProvider> position,
                                              Engine::CancellationToken token)
{
    Engine::SceneObject& instance = Instantiate(effect);
    auto controller = std::make_shared<VFXPlayableController>(instance);
    controller->OnSpawn({&instance, PlayVFXMode::Loop, std::move(position)});
    // Removes the instance with its target while the effect runs.
    auto removal = std::make_shared<Engine::CancellationRegistration>(
        attachTarget.GetDestroyCancellationToken().Register(
            [weak = std::weak_ptr<VFXPlayableController>(controller)]
            {
                if (auto live = weak.lock(); live != nullptr && !live->IsDisposed())
                {
                    live->OnDespawn();
                    live->Dispose();
                }
            }));
    co_await controller->PlayLoopWithCancellationToken(token);
}

}  // namespace Quorvane::Core::VFX
