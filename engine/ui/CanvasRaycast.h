#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::UI
{

// Appends the graphics of `rootCanvas` under `screenPoint` to `results`, topmost first, by the
// rules of EventSystem::RaycastAll.
void RaycastCanvas(const Canvas& rootCanvas, Vector2 screenPoint, std::vector<RaycastResult>& results);

}  // namespace Engine::UI
