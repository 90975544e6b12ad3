#pragma once

#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace Engine
{

// Base of the components that draw something: sprites, meshes, trails, world-space text. A renderer
// draws while it is enabled (the component's own flag) and its object is active in the hierarchy;
// the engine draws nothing headless, so the state is there for the game to read back.
//
// Sorting: renderers are ordered by sorting layer, then by order within the layer (higher on top).
//
// Materials: the renderer has one material slot. GetSharedMaterial reads the slot as it is; the
// first GetMaterial call replaces a shared material in the slot by a copy that belongs to this
// renderer alone (named "<name> (Instance)") and every later call returns that copy, so changing it
// never touches other renderers. Putting a material in with SetSharedMaterial ends the ownership:
// the next GetMaterial copies again. A renderer kind may have a default material, which fills the
// slot at construction and whenever none is set (sprite renderers: the runtime's default sprite
// material, see ShaderLibrary); with an empty slot GetMaterial returns null.
//
// Property blocks override material values for this renderer alone; see MaterialPropertyBlock.
class Renderer : public Component
{
public:
    const std::string& GetSortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The axis-aligned box the renderer covers in world space: its local bounds taken through the
    // object's transform (position, rotation and scale). A renderer that covers nothing gives a
    // zero box at the object's position.
    Bounds GetBounds() const;
    // What the renderer covers in its object's own space.
    virtual Bounds GetLocalBounds() const = 0;

    const std::shared_ptr<Material>& GetSharedMaterial() const { return _material; }
    // Null puts the renderer kind's default material in the slot, or leaves it empty.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& GetMaterial();
    // True once GetMaterial made this renderer's own copy, until a material is set again.
    bool HasMaterialInstance() const { return _ownsMaterial; }

    bool HasPropertyBlock() const { return !_propertyBlock.IsEmpty(); }
    // Copies the renderer's block into `block` (an empty block when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    // Copies `block` into the renderer; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }

protected:
    // What an empty slot takes; none here.
    virtual std::shared_ptr<Material> DefaultMaterial() const { return nullptr; }

private:
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    MaterialPropertyBlock _propertyBlock;
};

// A renderer of mesh geometry (the skeleton runtime's output, 3D props). Headless there is no mesh:
// the local bounds are whatever the owner of the geometry sets.
class MeshRenderer final : public Renderer
{
public:
    Bounds GetLocalBounds() const override { return _localBounds; }
    void SetLocalBounds(const Bounds& bounds) { _localBounds = bounds; }

private:
    Bounds _localBounds;
};

}  // namespace Engine
