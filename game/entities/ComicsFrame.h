#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/localization/LocalizedString.h"
#include "engine/scene/Component.h"

namespace Quorvane::Entities
{

// One frame of a comics scene: the comics player plays the active frames in sibling order, each
// with its animation, its sound and its caption.
class ComicsFrame final : public Engine::Component
{
public:
    std::string AnimationName;
    // Played as the frame shows; none plays nothing.
    Engine::Audio::AudioClipPtr AudioClip;
    Engine::Localization::LocalizedString Text;
    bool FadeIn = true;
    bool FadeOut = true;
};

}  // namespace Quorvane::Entities
