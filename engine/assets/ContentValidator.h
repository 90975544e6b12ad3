#pragma once

#include <vector>

#include "engine/assets/ContentStorage.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentError.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Assets
{

// Checks a whole content folder the way the game would load it, so that a broken file is found
// by a test, not by a player. Reports every error it finds, each with its file and path:
//   - the catalogue file's errors, and files whose ending names no kind of asset;
//   - each asset's own: unreadable files, malformed JSON, unknown members and types, field
//     values that do not fit, references that name nothing, missing or looping dependencies;
//   - shaders that take a name another shader file has;
//   - for scenes and templates, everything a build finds: they are built, under an inactive
//     holder object in `scratch`'s active scene, and destroyed again, so no component runs.
// An asset whose dependency is broken is reported only at the dependency.
std::vector<Content::ContentError> ValidateContent(IContentStorage& storage,
                                                   const Content::ComponentTypes& types,
                                                   SceneManager& scratch);

}  // namespace Engine::Assets
