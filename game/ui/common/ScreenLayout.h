#pragma once

#include "engine/di/EntryPoints.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::UI::Common
{

// Base of each scene kind's canvas layout (the root, the level, the map, the mini-game, the
// comics). The container that registers the layout runs Initialize; subclasses hold their
// authored parts (templates, window lists) and set them up there.
class ScreenLayout : public Core::CoreComponent, public Engine::DI::IInitializable
{
public:
    void Initialize() override {}
};

}  // namespace Quorvane::UI::Common
