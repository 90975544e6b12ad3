#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/time/Timer.h"

namespace Quorvane::Core
{

// Flips through authored sprite frames at `fps` frames per second on the first sprite renderer of
// its object's hierarchy (inactive objects included). On creation (its Awake) it picks a random
// current frame, which is never shown itself: the first frame shown is the one after it, one
// period later, and until then the renderer keeps its authored sprite. Decorations of one kind
// therefore flip out of step.
//
// With no frames, no renderer, or `fps` of 0 or less the frame never changes. Keeps the random
// source alive for its own life.
class SpriteFrameAnimation final : public Engine::Component
{
public:
    SpriteFrameAnimation(std::vector<std::shared_ptr<const Engine::Sprite>> sprites, int fps,
                         std::shared_ptr<Engine::IRandom> random);

    void Awake() override;
    void Update() override;

    int GetCurrentIndex() const { return _currentIndex; }

private:
    std::vector<std::shared_ptr<const Engine::Sprite>> _spriteList;
    int _fps;
    int _currentIndex = 0;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    std::optional<Timer> _timer;
    std::shared_ptr<Engine::IRandom> _random;
};

}  // namespace Quorvane::Core
