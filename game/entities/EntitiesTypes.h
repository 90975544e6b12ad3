#pragma once

#include "engine/content/ComponentTypes.h"

namespace Quorvane::Entities
{

// Registers the marker components that level and comics scenes author on interactive objects.
void RegisterEntitiesTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Entities
