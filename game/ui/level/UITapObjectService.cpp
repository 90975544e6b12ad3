#include "game/ui/level/UITapObjectService.h"

#include <algorithm>
#include <utility>

#include "engine/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"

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
    Engine::SceneObject& view = Engine::Runtime::Current().GetSceneManager().CreateObject(BubbleName);
    view.GetTransform().SetPosition(position);
    view.AddComponent<Engine::SpriteRenderer>().SetSprite(sprite);
    auto bubble = std::make_shared<TapObjectController>(view, std::move(sprite));
    _bubbles.push_back(bubble);
    return bubble;
}

void UITapObjectService::Remove(TapObjectController& bubble)
{
    const auto found = std::find_if(_bubbles.begin(), _bubbles.end(),
                                    [&](const auto& candidate) { return candidate.get() == &bubble; });
    if (found == _bubbles.end())
    {
        return;
    }
    // Held until the bubble is released: the caller may hold it only through this list.
    const std::shared_ptr<TapObjectController> removed = *found;
    _bubbles.erase(found);
    removed->Despawn();
}

}  // namespace Quorvane::UI::CoreGame
