/*
 * Matches a skeleton's animation speed to the length of the work on a state. Start finds both and
 * makes two subscriptions: the work's start saves the time scale and sets a new one, and its
 * finish puts the saved one back.
 */
#include "game/entities/SkeletonSyncWithInteract.h"

#include "game/entities/IState.h"

namespace Quorvane::Entities
{

void SkeletonSyncWithInteract::Start()
{
    auto* state = GetSceneObject().GetComponentInParent<StateController::States::IState>(true);
    _skeleton = Engine::Ref<Engine::Animation::SkeletonAnimation>(
        GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true));
    if (state == nullptr || !_skeleton)
    {
        return;
    }
    RegisterDisposable(state->StateInteractStarted().Subscribe(
        [this](const StateController::States::InteractData& data)
        {
            // Saved before the track check, so the finish handler has the current scale to restore
            // even when no animation plays.
            _storedTimeScale = _skeleton->GetTimeScale();
            Engine::Animation::AnimationState* animation = _skeleton->GetAnimationState();
            const Engine::Animation::TrackEntryPtr entry =
                animation != nullptr ? animation->GetCurrent(0) : nullptr;
            if (entry == nullptr)
            {
                return;
            }
            entry->SetTrackTime(0.001f);
            // A work of no predicted time would ask for an endless time scale.
            if (data.PredictedTime > 0.0f)
            {
                // An animation ending at 2 seconds with 4 seconds of predicted work gets a scale
                // of 0.5.
                _skeleton->SetTimeScale(entry->GetAnimationEnd() / data.PredictedTime);
            }
            _skeleton->Advance(0.0f);
        }));
    RegisterDisposable(state->StateInteractFinished().Subscribe(
        [this](const Engine::Unit&)
        {
            if (_skeleton)
            {
                _skeleton->SetTimeScale(_storedTimeScale);
            }
        }));
}

}  // namespace Quorvane::Entities
