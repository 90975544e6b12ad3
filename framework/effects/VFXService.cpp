#include "framework/effects/VFXService.h"

#include "engine/content/ContentBuilder.h"
#include "engine/scene/SceneManager.h"

namespace Quorvane::Core::VFX
{

namespace
{

// Ties an attached effect to its target for as long as the effect's instance exists: the target's
// destruction removes the instance, also after the effect stopped. It lives on the instance, so
// the link goes with it (whatever destroys it) and never outlives it.
class AttachedEffectLink final : public Engine::Component
{
public:
    explicit AttachedEffectLink(Engine::CancellationRegistration removal) : _removal(std::move(removal)) {}

private:
    Engine::CancellationRegistration _removal;
};

}  // namespace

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
    auto removal = attachTarget.GetDestroyCancellationToken().Register(
        [view = Engine::Ref<Engine::SceneObject>(&instance)]
        {
            if (Engine::SceneObject* live = view.Get())
            {
                live->SetActive(false);
                Engine::Destroy(*live);
            }
        });
    instance.AddComponent<AttachedEffectLink>(std::move(removal));
    co_await controller->PlayLoopWithCancellationToken(token);
}

}  // namespace Quorvane::Core::VFX
