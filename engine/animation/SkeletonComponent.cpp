/*
 * Builds a skeleton and its animation state from the data that was set, then steps the state each
 * frame. Awake builds without overwriting, so an earlier explicit build is kept. Update picks the
 * scaled or unscaled frame delta and Advance multiplies it by the time scale.
 */
#include "engine/animation/SkeletonComponent.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"

namespace Engine::Animation
{

void SkeletonComponent::SetTimeScale(float scale)
{
    // The comparison is false for NaN, so NaN becomes 0 just as -2 does.
    _timeScale = scale > 0.0f ? scale : 0.0f;
}

void SkeletonComponent::Initialize(bool overwrite)
{
    if (IsValid() && !overwrite)
    {
        return;
    }
    _skeleton.reset();
    _state.reset();
    if (_data == nullptr)
    {
        return;
    }
    auto skeleton = std::make_unique<Skeleton>(_data);
    if (!_initialSkinName.empty())
    {
        // Looked up first because SetSkin throws on an unknown name; here the build goes on
        // without that skin.
        if (_data->FindSkin(_initialSkinName) != nullptr)
        {
            skeleton->SetSkin(_initialSkinName);
        }
        else
        {
            Log::Error("Skin not found: " + _initialSkinName, this);
        }
    }
    _skeleton = std::move(skeleton);
    _state = std::make_unique<AnimationState>(_data);
    if (!_animationName.empty())
    {
        if (_data->FindAnimation(_animationName) != nullptr)
        {
            _state->SetAnimation(0, _animationName, _loop);
        }
        else
        {
            Log::Error("Animation not found: " + _animationName, this);
        }
    }
}

void SkeletonComponent::Advance(float deltaTime)
{
    if (_state != nullptr && !_frozen)
    {
        _state->Update(deltaTime * _timeScale);
    }
}

void SkeletonComponent::Awake()
{
    Initialize(false);
}

void SkeletonComponent::Update()
{
    const FrameTime& frame = Runtime::Current().GetLoop().Time();
    Advance(_unscaledTime ? frame.UnscaledDeltaTime : frame.DeltaTime);
}

}  // namespace Engine::Animation
