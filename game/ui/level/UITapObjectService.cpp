/*
 * Makes and removes tap bubbles: scene objects with a sprite renderer and a circle collider, each
 * wrapped in a controller that holds its flight's cancellation and its registered disposables.
 * Create and CreateWithState both go through Spawn, which lists the bubble in _bubbles;
 * CreateWithState also adds an _index entry tying the bubble to a state and its exit.
 * RemoveWithState takes that entry out and then calls Remove, which unlists the bubble and
 * despawns it. Dispose does the same for what _index holds, while bubbles from Create stay with
 * their caller.
 */
#include "game/ui/level/UITapObjectService.h"

#include <algorithm>
#include <utility>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/physics/Colliders2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"
#include "game/entities/IState.h"

namespace Quorvane::UI::CoreGame
{

UITapObjectService::TapObjectController::TapObjectController(Engine::SceneObject& view,
                                                             std::shared_ptr<const Engine::Sprite> icon)
    : _view(&view)
    , _icon(std::move(icon))
{
}

UITapObjectService::TapObjectController::~TapObjectController()
{
    _despawnCancellationTokenSource.Cancel();
    _disposable.Dispose();
}

Engine::Task<void> UITapObjectService::TapObjectController::FlyTo(Engine::Vector3 point)
{
    // The handle and the token go by value into a static coroutine, so a running flight does not
    // read this controller, which may be gone before the wait ends.
    return Fly(_view, point, _despawnCancellationTokenSource.Token());
}

Engine::Task<void> UITapObjectService::TapObjectController::Fly(Engine::Ref<Engine::SceneObject> view,
                                                                Engine::Vector3 point,
                                                                Engine::CancellationToken token)
{
    // Only the handles are kept across the wait: the bubble may be gone when it ends.
    co_await Engine::Delay(FlightDuration, token);
    if (Engine::SceneObject* live = view.Get())
    {
        live->GetTransform().SetPosition(point);
    }
}

void UITapObjectService::TapObjectController::RegisterDisposableOnDespawn(Engine::DisposablePtr disposable)
{
    _disposable.Add(std::move(disposable));
}

void UITapObjectService::TapObjectController::Despawn()
{
    _despawnCancellationTokenSource.Cancel();
    _disposable.Dispose();
    if (Engine::SceneObject* view = _view.Get())
    {
        Engine::Destroy(*view);
    }
}

void UITapObjectService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UITapObjectService>().AsSelf();
}

std::shared_ptr<UITapObjectService::TapObjectController> UITapObjectService::Create(
    Engine::Vector3 position, std::shared_ptr<const Engine::Sprite> sprite)
{
    return Spawn(position, std::move(sprite));
}

std::shared_ptr<UITapObjectService::TapObjectController> UITapObjectService::Spawn(
    Engine::Vector3 position, std::shared_ptr<const Engine::Sprite> sprite)
{
    Engine::SceneObject& view = Engine::Runtime::Current().GetSceneManager().CreateObject(BubbleName);
    view.GetTransform().SetPosition(position);
    // The renderer gets a copy of the pointer, so this has to stay ahead of the move into the
    // controller below. A state's bubble arrives here with a null sprite.
    view.AddComponent<Engine::SpriteRenderer>().SetSprite(sprite);
    view.AddComponent<Engine::CircleCollider2D>().SetRadius(ColliderRadius);
    auto bubble = std::make_shared<TapObjectController>(view, std::move(sprite));
    _bubbles.push_back(bubble);
    return bubble;
}

void UITapObjectService::Remove(TapObjectController& bubble)
{
    // Searches by address and leaves _index alone, so a state's bubble should go through
    // RemoveWithState, which clears both.
    const auto found = std::find_if(_bubbles.begin(), _bubbles.end(),
                                    [&](const auto& candidate) { return candidate.get() == &bubble; });
    if (found == _bubbles.end())
    {
        return;
    }
    // Held until the bubble is released: the caller may hold it only through this list.
    const std::shared_ptr<TapObjectController> removed = *found;
    // Unlisted before Despawn, so a registered disposable that calls back into the service no
    // longer finds this bubble.
    _bubbles.erase(found);
    removed->Despawn();
}

std::shared_ptr<UITapObjectService::TapObjectController> UITapObjectService::CreateWithState(
    Entities::StateController::States::IState& state)
{
    // Both refusals come before Spawn, so a rejected state leaves neither an object in the scene
    // nor an entry.
    if (state.GetRewardResources().IsEmpty())
    {
        throw Engine::ArgumentException("A state without rewards gets no bubble: " +
                                        state.GetSceneObject().GetScenePath());
    }
    const bool held = std::any_of(_index.begin(), _index.end(),
                                  [&](const StateBubble& entry) { return entry.State == &state; });
    if (held)
    {
        throw Engine::DuplicateKeyException("The state already has a bubble: " +
                                            state.GetSceneObject().GetScenePath());
    }
    // An object at (3, 2, 0) with a marker offset of (0, 1, 0) gets its bubble at (3, 3, -10).
    const Engine::Vector3 position = state.GetSceneObject().GetTransform().GetPosition() +
                                     state.GetTaskMarkerSettings().Position +
                                     Engine::Vector3(0.0f, 0.0f, StateBubbleDepth);
    std::shared_ptr<TapObjectController> bubble = Spawn(position, nullptr);
    // The exit callback keeps a handle instead of the reference, so it can tell when the state no
    // longer exists.
    const Engine::Ref<Entities::StateController::States::IState> owner(&state);
    Engine::DisposablePtr exit = state.StateExit().Subscribe(
        [this, owner](const Engine::Unit&)
        {
            if (const auto* left = owner.Get())
            {
                RemoveWithState(*left);
            }
        });
    _index.push_back({owner, bubble, std::move(exit)});
    return bubble;
}

void UITapObjectService::RemoveWithState(const Entities::StateController::States::IState& state)
{
    const auto found = std::find_if(_index.begin(), _index.end(),
                                    [&](const StateBubble& entry) { return entry.State == &state; });
    if (found == _index.end())
    {
        return;
    }
    // Moved out before the erase, which invalidates the iterator. When the state's exit led here,
    // the subscription disposed below is the one now calling, and this local keeps it alive until
    // the method returns.
    const StateBubble removed = std::move(*found);
    _index.erase(found);
    removed.ExitSubscription->Dispose();
    Remove(*removed.Bubble);
}

void UITapObjectService::Dispose()
{
    // The entries leave the member first, so a RemoveWithState call made during the loop finds
    // nothing and cannot change the list being walked.
    const std::vector<StateBubble> held = std::move(_index);
    _index.clear();
    for (const StateBubble& entry : held)
    {
        entry.ExitSubscription->Dispose();
        Remove(*entry.Bubble);
    }
    CoreObject::Dispose();
}

}  // namespace Quorvane::UI::CoreGame
