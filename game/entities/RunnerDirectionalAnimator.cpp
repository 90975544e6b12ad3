/*
 * Shows one of two child views for a direction and mirrors it for the right-hand ones. The
 * constructor finds the views, notes how each was authored and fills the direction table that
 * SetDireciton reads. Initialize separately ties the skeletons' time scale to the pause.
 */
#include "game/entities/RunnerDirectionalAnimator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"

namespace Quorvane::Entities
{
namespace
{

// Looks at direct children only and takes the first whose lowercased name contains `part`, so
// `part` must be lowercase: "Runner_Down" matches "down". Without a match it throws, and the
// construction fails.
Engine::SceneObject& FirstChildNamed(Engine::SceneObject& view, std::string_view part)
{
    for (Engine::SceneObject* child : view.GetChildren())
    {
        std::string name = child->GetName();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find(part) != std::string::npos)
        {
            return *child;
        }
    }
    throw Engine::InvalidOperationException("Sequence contains no matching element");
}

}  // namespace

RunnerDirectionalAnimator::RunnerDirectionalAnimator(
    const Engine::Ref<Engine::SceneObject>& view, std::shared_ptr<Core::Services::PauseService> pauseService)
    : _view(view)
    , _pauseService(std::move(pauseService))
{
    Engine::SceneObject& root = *_view;
    // Inactive children are included, since a hidden view must follow the pause too and may be
    // shown later.
    for (auto* animation : root.GetComponentsInChildren<Engine::Animation::SkeletonAnimation>(true))
    {
        _skeletonAnimations.emplace_back(animation);
    }
    _downLeftView = &FirstChildNamed(root, "down");
    _upLeftView = &FirstChildNamed(root, "up");
    _views = {_downLeftView, _upLeftView};
    for (std::size_t i = 0; i < _views.size(); ++i)
    {
        // Keeps the authored sign, as SetDireciton overwrites the scale: -0.8 is remembered as -1.
        // The index is the view's place in `_views`.
        _initialFlips[i] = _views[i]->GetTransform().GetLocalScale().X < 0.0f ? -1.0f : 1.0f;
    }
    // The right-hand directions borrow the left-hand views with a flip, and straight down uses the
    // down-left view as it is.
    _directionSettings[static_cast<std::size_t>(EDirection::UpRight)] = {_upLeftView, true};
    _directionSettings[static_cast<std::size_t>(EDirection::DownRight)] = {_downLeftView, true};
    _directionSettings[static_cast<std::size_t>(EDirection::Down)] = {_downLeftView, false};
    _directionSettings[static_cast<std::size_t>(EDirection::DownLeft)] = {_downLeftView, false};
    _directionSettings[static_cast<std::size_t>(EDirection::UpLeft)] = {_upLeftView, false};
}

void RunnerDirectionalAnimator::Initialize()
{
    CoreObject::Initialize();
    RegisterDisposable(_pauseService->IsPaused().Subscribe(
        [this](const bool& paused)
        {
            for (const auto& animation : _skeletonAnimations)
            {
                if (animation)
                {
                    animation->SetTimeScale(paused ? 0.0f : 1.0f);
                }
            }
        }));
}

void RunnerDirectionalAnimator::SetDireciton(EDirection direction)
{
    const DirectionSettings& settings = _directionSettings.at(static_cast<std::size_t>(direction));
    for (std::size_t i = 0; i < _views.size(); ++i)
    {
        Engine::SceneObject* view = _views[i].Get();
        if (view == nullptr)
        {
            continue;
        }
        const bool active = _views[i] == settings.ActiveState;
        // Runner asks for a facing every frame, so the active state is set only when it differs.
        if (active != view->IsActiveSelf())
        {
            view->SetActive(active);
        }
        Engine::Transform& transform = view->GetTransform();
        Engine::Vector3 scale = transform.GetLocalScale();
        // Built from the absolute value so that repeated calls do not flip back and forth. A view
        // authored at -0.8 gets 0.8 * -1 * -1 = 0.8 when flipped and -0.8 when not.
        scale.X = std::abs(scale.X) * _initialFlips[i] * (settings.FlipX ? -1.0f : 1.0f);
        transform.SetLocalScale(scale);
    }
}

void RunnerDirectionalAnimator::SetDireciton(Engine::Vector2 vector)
{
    SetDireciton(Services::DirectionalAnimator::DirectionOf(vector));
}

}  // namespace Quorvane::Entities
