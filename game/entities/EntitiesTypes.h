#pragma once

#include "engine/content/ComponentTypes.h"

namespace Quorvane::Entities
{

// Registers what level and comics scenes author on interactive objects: the marker components, the
// state controllers with their states and feedback handlers, and the state-machine action that sets
// a controller's state.
void RegisterEntitiesTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Entities
