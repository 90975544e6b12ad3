#pragma once

#include "engine/di/IObjectResolver.h"
#include "engine/tasks/Task.h"

namespace Quorvane::Scopes
{

// What the home scene does once its scope is built: reads the save document, notes a change of
// the application's version (and runs the save migrations), resumes an interrupted level, and
// otherwise sends the player on: straight into the next level while still in the first levels,
// else to the map. Every branch ends by telling the platform the game is ready, once.
//
// Nothing awaits it and no step is caught: a failing step ends it where it stands (reported as an
// unobserved failure), leaving the player on the empty home scene. A failed scene load is not such
// a failure: the scene service answers it with its retry dialogue and its task ends normally.
Engine::Task<void> RunHomeBootstrap(Engine::DI::IObjectResolver& scope);

}  // namespace Quorvane::Scopes
