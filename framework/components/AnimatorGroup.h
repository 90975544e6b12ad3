#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Core
{

// Several animation-state controllers driven as one (a character drawn from several directions):
// setters reach every controller in array order, getters read the first one. The group holds the
// controllers weakly; a destroyed one reads as absent. An empty group sets nothing and reads
// false or 0.
class AnimatorGroup
{
public:
    explicit AnimatorGroup(std::vector<Engine::Ref<Engine::Animation::Animator>> animators);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);

    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // Whether the first controller whose own object is switched on (its own flag, whatever its
    // parents) plays a state carrying `tag` on layer 0; false when no controller's object is on.
    bool IsPlayingTag(std::string_view tag) const;

private:
    Engine::Animation::Animator* First() const;

    std::vector<Engine::Ref<Engine::Animation::Animator>> _animators;
};

}  // namespace Quorvane::Core
