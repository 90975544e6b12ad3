/*
 * Saves what track 0 plays together with the object's activity, and replays it on restore.
 * Initialize finds the skeleton before the base class registers the view, so the skeleton is known
 * once the view can be asked to save or restore. A missing skeleton is tolerated: a null name is
 * saved, and a restore then affects only the activity.
 */
#include "game/entities/SerializableSkeletonAnimation.h"

namespace Quorvane::Entities
{

void SerializableSkeletonAnimation::Initialize()
{
    _skeleton = Engine::Ref<Engine::Animation::SkeletonAnimation>(
        GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true));
    SavedSceneObjectView::Initialize();
    if (_skeleton && _skeleton->GetAnimationState() != nullptr)
    {
        RegisterDisposable(_skeleton->GetAnimationState()->OnStart().Subscribe(
            [this](const Engine::Animation::TrackEntryPtr&) { RaiseChanged(); }));
    }
}

std::string SerializableSkeletonAnimation::Serialize()
{
    const Engine::Animation::AnimationState* state = _skeleton ? _skeleton->GetAnimationState() : nullptr;
    const Engine::Animation::TrackEntryPtr current = state != nullptr ? state->GetCurrent(0) : nullptr;
    // In the order of the saved members.
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    saved["AnimationName"] =
        current != nullptr ? nlohmann::ordered_json(current->GetAnimationName()) : nlohmann::ordered_json();
    // With track 0 empty the skeleton's own loop flag is saved, or false without a skeleton: an
    // active object lacking one gives {"AnimationName":null,"Loop":false,"IsActive":true}.
    saved["Loop"] = current != nullptr ? current->GetLoop() : (_skeleton && _skeleton->GetLoop());
    saved["IsActive"] = GetSceneObject().IsActiveSelf();
    return saved.dump();
}

void SerializableSkeletonAnimation::Deserialize(const std::string& data)
{
    const nlohmann::json saved = ReadText(data);
    const auto name = saved.find("AnimationName");
    const auto loop = saved.find("Loop");
    if (name != saved.end() && name->is_string() && !name->get<std::string>().empty() && _skeleton &&
        _skeleton->GetAnimationState() != nullptr)
    {
        // A missing or non-boolean Loop counts as false, so the animation plays once.
        _skeleton->GetAnimationState()->SetAnimation(
            0, name->get<std::string>(), loop != saved.end() && loop->is_boolean() && loop->get<bool>());
    }
    RestoreActive(saved, data);
}

}  // namespace Quorvane::Entities
