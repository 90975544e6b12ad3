#pragma once

#include <vector>

#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentModel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Content
{

// The root objects of one build, each held inactive, with the active flags they were authored
// with.
struct BuiltContent
{
    std::vector<SceneObject*> Roots;
    std::vector<bool> Active;
};

// Turns descriptions into scene objects: the one path by which content files and clones of live
// objects become objects.
//
// A build runs in three steps, all before any component runs: every object of the document (and
// of the templates it nests) is created with its components added, the build's roots held
// inactive so that no hook fires; then every component's authored fields are read, references
// resolving among the objects just made; then, once the caller activates the build, each root
// takes its authored active flag, and Awake and OnEnable run in hierarchy order on objects that
// end up active. Objects and components of an inactive description do not run until activated.
class ContentBuilder
{
public:
    // Builds the roots of `document` as the last roots of `scene`, or, when `parent` is given, as
    // its last children, keeping their placement relative to it. Errors are appended to `errors`
    // with their files and paths; a build with errors must be discarded, not activated.
    static BuiltContent Build(const ContentDocument& document, Scene* scene, SceneObject* parent,
                              std::vector<ContentError>& errors);
    static void Activate(const BuiltContent& built);
    // Destroys what a build made.
    static void Discard(const BuiltContent& built);

    // The description of `root` and its subtree as it is now: names, tags, layers, active flags,
    // local placement, rect transforms, components with their enabled flags and the current
    // values of their registered members. References inside the subtree are kept as paths, so a
    // build of the capture refers to its own objects; references outside it stay as they are.
    // Throws InvalidOperationException, before anything is captured, when a component's class is
    // not registered in `types`.
    static ContentDocument Capture(const ComponentTypes& types, const SceneObject& root);
};

// A new instance of `source`: the template's root as the last child of `parent` (its local
// placement kept relative to the parent) or, without one, as the last root of the active scene of
// the current runtime. The instance takes the template's active flag, and its components do not
// run before it is active in the hierarchy. Throws ContentException, leaving nothing behind, when
// the template's fields cannot be read.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);

// A clone of the live object `original` and its subtree, placed as above (at the root of
// `original`'s own scene manager's active scene without a parent). Built from a capture (see
// ContentBuilder::Capture), so the clone of a clone is as exact as a clone of content. Throws
// InvalidOperationException for a destroyed original or a component class that is not
// registered in `types`.
SceneObject& Instantiate(const ComponentTypes& types, SceneObject& original, SceneObject* parent = nullptr);

}  // namespace Engine::Content
