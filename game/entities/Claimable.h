#pragma once

#include "engine/scene/Component.h"

namespace Quorvane::Entities
{

// Marks a state of an interactive object as one another object may claim while in it.
class Claimable final : public Engine::Component
{
};

}  // namespace Quorvane::Entities
