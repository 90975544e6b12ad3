#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/ComponentTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Engine::Content
{

// An asset that content refers to, already loaded: the object and the C++ type it was made as.
struct ResolvedAsset
{
    std::shared_ptr<const void> Object;
    std::type_index Type = typeid(void);
    // The registered type of a data asset (its record's "$type"); null for the other kinds.
    const Data::TypeInfo* DataType = nullptr;
};

// Loaded assets by address.
using AssetTable = std::map<std::string, ResolvedAsset, std::less<>>;

// The asset as a T: the type it was made as, or for a data asset any registered base of its
// record type. Null when it is neither.
template <class T>
std::shared_ptr<const T> AssetCast(const ResolvedAsset& asset, const Data::TypeRegistry& registry)
{
    if (asset.Object == nullptr)
    {
        return nullptr;
    }
    if (asset.Type == typeid(T))
    {
        return std::static_pointer_cast<const T>(asset.Object);
    }
    if (asset.DataType != nullptr)
    {
        const Data::TypeInfo* wanted = registry.Find<T>();
        if (wanted != nullptr && asset.DataType->IsAssignableTo(*wanted))
        {
            // The record is shared read-only; the registry's upcast only adjusts the pointer.
            return std::static_pointer_cast<const T>(
                asset.DataType->UpcastTo(*wanted, std::const_pointer_cast<void>(asset.Object)));
        }
    }
    return nullptr;
}

// The authored layout of a user-interface object (see RectTransform).
struct RectDescription
{
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition;
    Vector2 SizeDelta{100.0f, 100.0f};
};

// One component of an object description: its class, its own flag and its authored fields as
// they will be read into the new component (member name to value, in file order).
struct ComponentDescription
{
    const ComponentType* Type = nullptr;
    bool Enabled = true;
    Data::Json Fields = Data::Json::object();
    // Where the component sits in its file, for error messages.
    std::string Path;
};

// A change that a template instance makes to one component on the objects of its template: the
// fields given replace the template's values of those members, and every other member keeps the
// template's value. It may reach the objects of templates nested in the instance's template.
struct ComponentOverride
{
    // The object the component is on, as an object path from the instance root that stays inside
    // the instance (see ObjectPath): "." for the root itself, "Lid/Hinge" for a descendant. A
    // "#k" picks the k-th component of the type (0 first), as in references.
    std::string Object = ".";
    // The component's type and the authored fields that replace the template's; its Path is where
    // the override sits in its file. Its enabled flag is not overridden.
    ComponentDescription Component;
};

// One object of a scene or template, with its subtree. A value left empty takes the default of a
// new object (name "Object", tag "Untagged", layer 0, active, at the origin, unrotated, scale
// one); on a nested template instance it keeps the template root's value instead.
struct ObjectDescription
{
    std::optional<std::string> Name;
    std::optional<std::string> Tag;
    std::optional<int> Layer;
    std::optional<bool> Active;
    std::optional<Vector3> Position;
    std::optional<Quaternion> Rotation;
    std::optional<Vector3> Scale;
    std::optional<RectDescription> Rect;
    std::vector<ComponentDescription> Components;
    std::vector<ObjectDescription> Children;
    // The address of the template this object is an instance of; empty for a plain object. An
    // instance has no components or children of its own in the description.
    std::string Template;
    // An instance's changes to its template's components, applied in order after every field the
    // template (and each template nested in it) authors, so that the outermost file's value wins.
    std::vector<ComponentOverride> Overrides;
    // Where the object sits in its file, for error messages.
    std::string Path;
};

// A target outside a captured object's subtree that one of its components refers to: a clone
// keeps referring to the same target.
struct ExternalTarget
{
    Ref<SceneObject> TargetObject;
    // Null for a reference to the object itself.
    Ref<Engine::Component> TargetComponent;
};

// The description of a scene or template, ready to be built: read from a content file, or
// captured from a live object to clone it. Self-contained: it holds every asset it refers to
// (nested templates included), so building it needs nothing else and can happen at any time.
struct ContentDocument
{
    // The file's address, or for a capture a note naming the captured object.
    std::string Address;
    // The registry the fields are read with; it outlives every document.
    const Data::TypeRegistry* Registry = nullptr;
    std::vector<ObjectDescription> Roots;
    AssetTable Assets;
    // Only in captures.
    std::vector<ExternalTarget> Externals;
};

// A template asset: one object tree that is instantiated any number of times (see Instantiate in
// ContentBuilder.h). Immutable once loaded and shared by every holder.
class Template final
{
public:
    // `document` holds exactly one root.
    explicit Template(ContentDocument document);

    const ContentDocument& Document() const { return _document; }
    const std::string& Address() const { return _document.Address; }
    const ObjectDescription& Root() const { return _document.Roots.front(); }

private:
    ContentDocument _document;
};

// A scene asset: the root objects that a scene load builds into a new scene. Immutable once
// loaded.
class SceneContent final
{
public:
    explicit SceneContent(ContentDocument document);

    const ContentDocument& Document() const { return _document; }
    const std::string& Address() const { return _document.Address; }
    // The scene's name: the file name of its address without folder and ending.
    std::string Name() const;

private:
    ContentDocument _document;
};

}  // namespace Engine::Content
