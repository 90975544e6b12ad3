/*
 * Moves the three functions in without calling them, so what they capture lives as long as the
 * provider and an empty one throws only when first asked.
 */
#include "game/ui/level/GenericProgressBarProvider.h"

#include <utility>

namespace Quorvane::UI::CoreGame
{

GenericProgressBarProvider::GenericProgressBarProvider(std::function<float()> getProgress,
                                                       std::function<Engine::Vector3()> getPosition,
                                                       DisposeSignal getDispose)
    : _getProgress(std::move(getProgress))
    , _getPosition(std::move(getPosition))
    , _getDispose(std::move(getDispose))
{
}

}  // namespace Quorvane::UI::CoreGame
