/*
 * Builds audio sources by copying an inactive template and switches their objects on and off as
 * they are taken and returned. The pool gets its controllers from the factory, and the base pool
 * does the bookkeeping around the overrides here.
 */
#include "framework/audio/AudioPlayablePool.h"

#include "engine/Runtime.h"
#include "engine/core/Assert.h"
#include "engine/scene/SceneManager.h"

namespace Quorvane::Core::Audio
{

AudioPlayableFactory::AudioPlayableFactory()
{
    Engine::SceneManager& scenes = Engine::Runtime::Current().GetSceneManager();
    Engine::SceneObject& container = scenes.CreateObject("audio-playable-container");
    scenes.KeepAcrossSceneLoads(container);
    Engine::SceneObject& prototype = container.CreateChild("audio-playable");
    // Switched off before the source is added, so the template's source is never live in the
    // scene.
    prototype.SetActive(false);
    prototype.AddComponent<Engine::Audio::AudioSource>();
    _container = &container;
    _template = &prototype;
}

std::shared_ptr<AudioPlayableController> AudioPlayableFactory::Create()
{
    Engine::SceneObject* container = _container.Get();
    const Engine::SceneObject* prototype = _template.Get();
    // Both objects are held by weak references, so destroying the container from outside ends the
    // making of new sources.
    ENGINE_ASSERT(container != nullptr && prototype != nullptr, "The audio sources' container was destroyed");
    // The template holds nothing but a source with its defaults, so a copy is a fresh source on a
    // fresh object; the copy starts inactive like the template.
    Engine::SceneObject& copy = container->CreateChild(prototype->GetName());
    copy.SetActive(false);
    auto& source = copy.AddComponent<Engine::Audio::AudioSource>();
    const auto* original = prototype->GetComponentInChildren<Engine::Audio::AudioSource>(true);
    // The settings are copied one by one: any other property later given to the template's source
    // must be added here to reach the copies.
    source.SetVolume(original->GetVolume());
    source.SetLoop(original->GetLoop());
    source.SetOutputGroup(original->GetOutputGroup());
    source.SetClip(original->GetClip());
    // The copy is still inactive, so the search has to include inactive objects.
    return std::make_shared<AudioPlayableController>(
        *copy.GetComponentInChildren<Engine::Audio::AudioSource>(true));
}

AudioPlayablePool::AudioPlayablePool(std::shared_ptr<AudioPlayableFactory> factory) : Pool(std::move(factory))
{
}

std::shared_ptr<AudioPlayableController> AudioPlayablePool::Spawn(const AudioPlayData& data)
{
    // The volume is set here because the controller's Play applies the clip, group and loop but
    // not the volume. The object is activated last, and callers start Play only after this
    // returns.
    auto controller = Pool::Spawn(data);
    if (auto* source = controller->GetView())
    {
        source->SetVolume(data.Volume);
        source->GetSceneObject().SetActive(true);
    }
    return controller;
}

void AudioPlayablePool::Despawn(const std::shared_ptr<AudioPlayableController>& controller)
{
    Pool::Despawn(controller);
    // The view is null when the source was destroyed while in use; there is then no object to
    // switch off.
    if (auto* source = controller->GetView())
    {
        source->GetSceneObject().SetActive(false);
    }
}

}  // namespace Quorvane::Core::Audio
