/*
 * Turns a building site's delivery progress into animation sequences on a skeleton. Initialize
 * finds the skeleton and starts Follow, which finds the site, waits for the animation state and
 * then subscribes Switch to the site's progress. Switch acts only when the chosen entry differs
 * from _currentAnimationIndex.
 */
#include "game/entities/CustomReturnAnimationSwitcher.h"

#include <algorithm>
#include <cmath>

#include "engine/tasks/LoopAwaitables.h"
#include "game/entities/RequireWorkerWithResourcesState.h"

namespace Quorvane::Entities
{

void CustomReturnAnimationSwitcher::Initialize()
{
    _skeleton = GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true);
    if (!_skeleton)
    {
        return;
    }
    Run([this](Engine::CancellationToken token) { return Follow(token); }).Forget();
}

Engine::Task<void> CustomReturnAnimationSwitcher::Follow(Engine::CancellationToken token)
{
    auto* site =
        GetSceneObject().GetComponentInParent<StateController::States::RequireWorkerWithResourcesState>(true);
    if (site == nullptr)
    {
        co_return;
    }
    // The site is held by Ref across the wait, since a raw pointer could dangle if the site were
    // destroyed meanwhile.
    const Engine::Ref<StateController::States::RequireWorkerWithResourcesState> watched(site);
    // A lost skeleton also ends the wait, which would otherwise go on for a state that cannot
    // come.
    co_await Engine::WaitUntil([this] { return !_skeleton || _skeleton->GetAnimationState() != nullptr; },
                               token);
    if (!_skeleton || !watched)
    {
        co_return;
    }
    // The property tells its value at once, which is the first switch.
    RegisterDisposable(watched->Progress().Subscribe([this](float progress) { Switch(progress); }));
}

void CustomReturnAnimationSwitcher::Switch(float progress)
{
    Engine::Animation::AnimationState* animation = _skeleton ? _skeleton->GetAnimationState() : nullptr;
    // Returns before the index is stored, so the same share can still start its entry later.
    if (Animations.empty() || animation == nullptr)
    {
        return;
    }
    const int last = static_cast<int>(Animations.size()) - 1;
    // nearbyint rounds halves to the even neighbour in the default rounding mode; the clamp keeps a
    // share outside [0, 1] on an entry.
    const float scaled = std::nearbyint(static_cast<float>(last) * progress);
    // With four entries, a share of 0.5 scales to 1.5 and rounds to entry 2. NaN would pass
    // through the clamp, and converting it to int is undefined, so it takes entry 0.
    const int index =
        std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, 0.0f, static_cast<float>(last)));
    if (index == _currentAnimationIndex)
    {
        return;
    }
    // An entry with an empty Queue still becomes current, and the animation before it is left
    // running.
    _currentAnimationIndex = index;
    const AnimationEntry& entry = Animations[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < entry.Queue.size(); ++i)
    {
        // For a Queue of A, B with Loop set, A plays once and B loops.
        const bool loop = entry.Loop && i + 1 == entry.Queue.size();
        if (i == 0)
        {
            animation->SetAnimation(0, entry.Queue[i], loop);
        }
        else
        {
            animation->AddAnimation(0, entry.Queue[i], loop, 0.0f);
        }
    }
}

}  // namespace Quorvane::Entities
