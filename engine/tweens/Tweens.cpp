/*
 * Forwards free functions to the current runtime's manager, looked up anew on each call, so no
 * manager is held here.
 */
#include "engine/tweens/Tweens.h"

namespace Engine::Tweens
{

Sequence CreateSequence()
{
    return TweenManager::Current().CreateSequence();
}

int KillTweensOf(const TweenTarget& target, bool complete)
{
    return TweenManager::Current().KillTweensOf(target, complete);
}

int CompleteTweensOf(const TweenTarget& target)
{
    return TweenManager::Current().CompleteTweensOf(target);
}

}  // namespace Engine::Tweens
