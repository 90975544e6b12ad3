#pragma once

#include "framework/core/CoreComponent.h"

namespace Quorvane::Entities
{

// Marks an object of the map scene; it has no behaviour of its own.
class MapObject final : public Core::CoreComponent
{
};

}  // namespace Quorvane::Entities
