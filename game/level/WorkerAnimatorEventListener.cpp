/*
 * Collects animation events from a tree of objects into one stream at the top. Awake first gathers
 * the renderers, then subscribes to the controllers on its own object, then puts listeners on
 * objects below and subscribes to their streams. An event climbs from listener to listener through
 * FireAnimationEvent, and each listener on the way applies its own visibility check before passing
 * it on.
 */
#include "game/level/WorkerAnimatorEventListener.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Services
{

using Engine::Animation::Animator;

void WorkerAnimatorEventListener::FireAnimationEvent(const std::string& name)
{
    // With no renderers collected the result is false, so such a listener emits nothing. The null
    // test covers renderers destroyed since Awake.
    const bool visible = std::any_of(_renderer.begin(), _renderer.end(),
                                     [](const Engine::Ref<Engine::Renderer>& renderer)
                                     { return renderer && renderer->IsEnabled(); });
    if (visible)
    {
        _animationEvent.OnNext(name);
    }
}

void WorkerAnimatorEventListener::Awake()
{
    for (Engine::Renderer* renderer : GetSceneObject().GetComponentsInChildren<Engine::Renderer>(true))
    {
        _renderer.emplace_back(renderer);
    }
    ListenToOwnControllers();
    ForwardControllersBelow();
}

void WorkerAnimatorEventListener::ListenToOwnControllers()
{
    for (Animator* animator : GetSceneObject().GetComponents<Animator>())
    {
        for (std::string_view name : HitEventNames)
        {
            // The handler ignores which name was called: a clip calling "axe" or "hit_2" is heard
            // as "hit", so subscribers need to know one name.
            RegisterDisposable(animator->AddEventHandler(std::string(name),
                                                         [this](const Engine::Animation::AnimationEvent&)
                                                         { FireAnimationEvent(std::string(HitEventName)); }));
        }
        RegisterDisposable(animator->AddEventHandler(std::string(TextEventName),
                                                     [this](const Engine::Animation::AnimationEvent& event)
                                                     { OnAnimatorEvent(event.StringParameter); }));
    }
}

void WorkerAnimatorEventListener::ForwardControllersBelow()
{
    Engine::SceneObject& own = GetSceneObject();
    for (Animator* animator : own.GetComponentsInChildren<Animator>(true))
    {
        Engine::SceneObject& object = animator->GetSceneObject();
        // Controllers on the own object are already handled by ListenToOwnControllers. When an
        // object below holds two controllers, the first gets it a listener that hears both, and
        // the second is skipped here, so no second subscription doubles the events.
        if (&object == &own || object.GetComponent<WorkerAnimatorEventListener>() != nullptr)
        {
            continue;
        }
        // Added while this walk runs: an active object's listener wires its own subtree first,
        // and the walk then skips what that listener took.
        auto& listener = object.GetOrAddComponent<WorkerAnimatorEventListener>();
        // Take a controller on A and another on B below A. If A is active, its new listener wakes
        // and takes B, so B's events travel B, A, top. If A is inactive, its listener has not
        // woken, so this walk takes B directly, and A skips B when it wakes later.
        RegisterDisposable(listener.AnimationEvent().Subscribe([this](const std::string& name)
                                                               { FireAnimationEvent(name); }));
    }
}

}  // namespace Quorvane::Services
