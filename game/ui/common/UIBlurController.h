#pragma once

#include "engine/scene/Component.h"

namespace Quorvane::UI::Common
{

// Marks a window's blurred backdrop. The backdrop's first image starts disabled; the window base
// turns it on and drives the blur from then on.
class UIBlurController : public Engine::Component
{
public:
    void Awake() override;
};

}  // namespace Quorvane::UI::Common
