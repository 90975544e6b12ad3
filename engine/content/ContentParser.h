#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentModel.h"

namespace Engine::Content
{

// An asset that a content file refers to, with where it does.
struct ContentDependency
{
    std::string Address;
    std::string Path;
    // A nested template instance rather than an asset reference.
    bool Template = false;
};

struct ParsedContent
{
    // Without its assets: the loader resolves the dependencies and fills Document.Assets.
    ContentDocument Document;
    std::vector<ContentDependency> Dependencies;
};

// Reads scene and template files into descriptions. Files are written by hand, so every
// structural error is reported (not only the first), each with its path, and the parse goes on
// past it; a result with errors must not be built.
//
// An object is a JSON object with these members, each optional:
//   "name"        text ("Object" when left out; a template's root takes the file name)
//   "tag"         text ("Untagged")
//   "layer"       whole number (0)
//   "active"      true or false (true)
//   "position"    [x, y] or [x, y, z], relative to the parent ([0, 0, 0])
//   "rotation"    degrees about z, or Euler degrees [x, y, z] (0)
//   "scale"       [x, y] or [x, y, z]; a left-out z is 1 ([1, 1, 1])
//   "rect"        a rect transform: "anchorMin", "anchorMax", "pivot", "anchoredPosition",
//                 "sizeDelta", each [x, y] and optional (see RectTransform for the defaults)
//   "components"  [{"$type": "Game.Type", "$enabled": false, "Field": value, ...}, ...]: by
//                 registered type name (the module may be left out), with the authored fields
//                 that differ from the construction values
//   "children"    [object, ...], in sibling order
//   "template"    the address of a template: the object is an instance of it; its own members
//                 then override the template root's, and it has no components or children
//   "overrides"   only on an instance: [{"$object": "Lid", "$type": "Game.Type", "Field": value,
//                 ...}, ...]: each sets fields of a component on an object of the instance, its
//                 root when "$object" is left out, or a descendant named by an object path from
//                 the root, also one inside a template nested in it (see ComponentOverride)
// Field values follow the JSON binding's settings form; "$type" names anywhere in them may leave
// out the module. An authored collection replaces the one the component's construction made.
// Object and component references are paths (see ObjectPath), assets are {"$asset": "address"}.
// The fields of an override are read as if written in the overriding file on the object they
// change: its references are paths from that object and may name any object of that file.
//
// A scene file is {"objects": [object, ...]}; a template file is one object.
class ContentParser
{
public:
    ContentParser(const ComponentTypes& types, std::string address, std::vector<ContentError>& errors);

    ParsedContent ParseScene(std::string_view text);
    ParsedContent ParseTemplate(std::string_view text);

    // The JSON of a file; empty with `error` set when it is not JSON.
    static std::optional<Data::Json> ParseJson(std::string_view text, std::string& error);
    // Gives every "$type" text in `value` that names no module the module `moduleName`.
    static void QualifyTypeNames(Data::Json& value, std::string_view moduleName);
    // Every asset reference in `value`, whose path is `path`.
    static void CollectAssetReferences(const Data::Json& value, const std::string& path,
                                       std::vector<ContentDependency>& found);

private:
    std::optional<Data::Json> ParseFile(std::string_view text);
    ObjectDescription ParseObject(const Data::Json& json, const std::string& path, int depth);
    void ParseMember(ObjectDescription& object, const std::string& key, const Data::Json& value,
                     const std::string& path, int depth);
    // A component entry, or with `isOverride` an override entry, whose "$object" the caller reads.
    ComponentDescription ParseComponent(const Data::Json& json, const std::string& path, bool isOverride);
    ComponentOverride ParseOverride(const Data::Json& json, const std::string& path);
    std::optional<Vector3> ParseVector(const Data::Json& value, const std::string& path, float defaultZ);
    std::optional<Vector2> ParseVector2(const Data::Json& value, const std::string& path);
    RectDescription ParseRect(const Data::Json& value, const std::string& path);
    void Error(const std::string& path, std::string message);

    const ComponentTypes& _types;
    std::string _address;
    std::vector<ContentError>& _errors;
    std::vector<ContentDependency> _dependencies;
};

}  // namespace Engine::Content
