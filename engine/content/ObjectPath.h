#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine::Content
{

// References between objects in content are paths relative to the object whose component holds
// the reference:
//
//   reference := path ("#" index)?
//   path      := segment ("/" segment)*
//   segment   := "."             where the path has got to (alone: the holding object itself)
//              | ".."            the parent
//              | "[" k "]"       the child at sibling position k (0 first), inactive ones included
//              | name            the first child named exactly so
//              | name "[" k "]"  the k-th child (0 first) among the children named so
//   index     := the position (0 first) among the target object's components of the referenced
//                type; 0 when left out. References to objects take no index.
//
// Names match verbatim and case-sensitively. A name that holds "/", "[", "]" or "#", or that is
// "." or "..", can only be reached by position.
//
// Paths never leave the file. Above its root objects (a scene's roots, a template's one root) is
// the file's top level: ".." from a root leads there and the next segment picks among the roots,
// so "../Door" from a root of a scene is its sibling root "Door"; ".." from the top level is an
// error. Examples: "Arm" (a child), "../Arm" (a sibling), "../../Hud/Score[1]", ".#1" (the second
// component of the referenced type on the holding object itself).
class ObjectPath
{
public:
    struct Target
    {
        SceneObject* Object = nullptr;
        int ComponentIndex = 0;
    };

    // The object `reference` names from `holder`, whose file's roots are `topLevel`; empty with
    // `error` set when the text is malformed or names nothing.
    static std::optional<Target> Resolve(std::string_view reference, SceneObject& holder,
                                         const std::vector<SceneObject*>& topLevel, std::string& error);

    // The error for a target whose object carries no component of the type `typeName` at the
    // position its index picks: "'Lid' has no component Game.Type" (with " at index k" past 0).
    static std::string MissingComponent(const SceneObject& object, std::string_view typeName,
                                        int componentIndex);

    // The path from `holder` to `target`, by positions only, when both lie in the subtree of
    // `root`, which is taken for the only root of its file; empty otherwise.
    static std::optional<std::string> Between(const SceneObject& holder, const SceneObject& target,
                                              const SceneObject& root);
};

}  // namespace Engine::Content
