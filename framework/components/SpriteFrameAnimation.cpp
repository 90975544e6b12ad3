/*
 * Awake prepares the timer, the starting index and the renderer; Update advances the index
 * whenever the timer ticks. With no sprites Awake returns before creating the timer, so Update
 * stops at its first check and its modulo never divides by 0.
 */
#include "framework/components/SpriteFrameAnimation.h"

#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::Core
{

SpriteFrameAnimation::SpriteFrameAnimation(std::vector<std::shared_ptr<const Engine::Sprite>> sprites,
                                           int fps, std::shared_ptr<Engine::IRandom> random)
    : _spriteList(std::move(sprites))
    , _fps(fps)
    , _random(std::move(random))
{
}

void SpriteFrameAnimation::Awake()
{
    if (_spriteList.empty())
    {
        return;
    }
    // An fps of 0 would be an infinite period: leaving the timer out says the same without the
    // division.
    if (_fps > 0)
    {
        // The cast avoids integer division, which would give 0 for any fps above 1; 10 fps gives
        // 0.1.
        _timer.emplace(1.0f / static_cast<float>(_fps), -1);
    }
    _currentIndex = _random->Range(0, static_cast<int>(_spriteList.size()));
    _spriteRenderer = Extensions::SceneObjectExtensions::Q1<Engine::SpriteRenderer>(GetSceneObject());
}

void SpriteFrameAnimation::Update()
{
    if (!_timer || !_timer->Tick())
    {
        return;
    }
    // Wraps after the last frame: with 4 sprites, 3 is followed by 0.
    _currentIndex = (_currentIndex + 1) % static_cast<int>(_spriteList.size());
    if (Engine::SpriteRenderer* renderer = _spriteRenderer.Get())
    {
        renderer->SetSprite(_spriteList[static_cast<std::size_t>(_currentIndex)]);
    }
}

}  // namespace Quorvane::Core
