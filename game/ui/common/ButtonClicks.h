#pragma once

#include "engine/streams/Observable.h"
#include "engine/ui/Button.h"

namespace Quorvane::UI::Common
{

// The click event of a canvas button as a stream. Each subscription adds its own listener to the
// button and removes it when disposed; once the button is destroyed the stream is silent and
// disposing does nothing more.
Engine::Observable<Engine::Unit> ClickStream(Engine::UI::Button& button);

}  // namespace Quorvane::UI::Common
