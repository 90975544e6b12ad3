/*
 * Moves a transform in screen space in two ways: a tween that projects an interpolated world
 * point, and a coroutine that copies a provider's point once a frame. Both outlive the call that
 * starts them, so they hold the scene object through an Engine::Ref and resolve it again before
 * each write.
 */
#include "game/ui/level/TweenExtensions.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tweens/Tweens.h"
#include "game/ui/level/ScreenPositionWithWorldAnchorPositionProvider.h"

namespace Quorvane::UI::CoreGame
{

Engine::Tweens::Tween TweenExtensions::MoveInScreenSpaceWithWorldAnchor(
    Engine::Transform& transform, Engine::Camera& camera,
    std::shared_ptr<const Engine::Application> application, const Engine::Vector3& startWorldPosition,
    const Engine::Vector3& endWorldPosition, float duration)
{
    // Fails at the call rather than later inside a tween update, where the application is
    // dereferenced unchecked.
    if (application == nullptr)
    {
        throw Engine::ArgumentNullException("application");
    }
    // Captures references and the shared application by value, since the updates run after the
    // parameters of this call are gone.
    auto place = [view = Engine::Ref<Engine::SceneObject>(&transform.GetSceneObject()),
                  eye = Engine::Ref<Engine::Camera>(&camera),
                  application = std::move(application)](const Engine::Vector3& world)
    {
        Engine::SceneObject* live = view.Get();
        const Engine::Camera* liveCamera = eye.Get();
        if (live != nullptr && liveCamera != nullptr)
        {
            live->GetTransform().SetPosition(
                ScreenPositionWithWorldAnchorPositionProvider::Project(*liveCamera, *application, world));
        }
    };
    return Engine::Tweens::FromTo(std::move(place), startWorldPosition, endWorldPosition, duration);
}

Engine::Task<void> TweenExtensions::HoldPosition(Engine::Transform& transform,
                                                 std::shared_ptr<Core::VFX::IPositionProvider> provider,
                                                 float time, Engine::CancellationToken token)
{
    const Engine::Ref<Engine::SceneObject> view(&transform.GetSceneObject());
    // A token cancelled before the first pass ends the loop normally, with nothing placed.
    while (time > 0.0f && !token.IsCancellationRequested())
    {
        Engine::SceneObject* live = view.Get();
        if (live == nullptr)
        {
            co_return;
        }
        // The provider is used unchecked, so it must not be null when time is above 0.
        live->GetTransform().SetPosition(provider->GetScreenPosition());
        // The current frame's delta is taken off before waiting: with time 0.05 and frames of 0.02
        // the loop places at 0.05, 0.03 and 0.01 left, then stops.
        time -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
        co_await Engine::NextFrame(token);
    }
}

}  // namespace Quorvane::UI::CoreGame
