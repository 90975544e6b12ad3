#pragma once

#include "engine/math/Vector3.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities
{

// A change of the scene around an interactive object (a hole opening in the background, a wave of
// particles, a figure that switches), played when a state's clean-environment action cleans the
// ground near the effect. Injected by the level scope's scene injector, so the level finds it.
class EnvironmentEffect : public Core::CoreComponent, public Core::IAutoInject
{
public:
    // Plays the effect for the cleaned object at `position` (world space); nothing here.
    virtual void Play(const Engine::Vector3& /*position*/) {}
};

}  // namespace Quorvane::Entities
