#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonData.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{

// Lets a character carry an item: puts a sprite into a named slot of each of its skeletons. Each
// skeleton gets, on the first Equip, a run-time skin named "Equip" that copies the skin it wore
// then (the default skin when it wore none), and wears that skin from then on. Owned by the
// character's animation driver; holds the skeletons weakly. Main thread only.
class SkeletonAttachmentController
{
public:
    static constexpr std::string_view EquipmentSkinName = "Equip";

    explicit SkeletonAttachmentController(
        std::vector<Engine::Ref<Engine::Animation::SkeletonComponent>> animations);

    // Puts a copy of `sprite` into slot `slotName` of every skeleton, as the attachment
    // `attachmentName`: a clone of the slot's own attachment in the worn skin (the one named
    // after the slot) that shows the copy, drawn with the skeleton's material. Then every slot
    // returns to its setup pose, so a slot whose setup attachment is `attachmentName` shows the
    // item. A skeleton whose data lacks the slot or that attachment, or that is not built or gone,
    // is left as it is; the others are still equipped. Each copy belongs to its slot: the next
    // Equip of the slot drops the copy it replaces. A null sprite is an ArgumentNullException.
    void Equip(std::string_view slotName, std::string_view attachmentName,
               const std::shared_ptr<const Engine::Sprite>& sprite);

    // A sprite of its own over a new 32-bit RGBA texture the size of `sprite`'s rectangle in whole
    // pixels, with the same pivot and pixels per unit: a copy the game may keep and read however
    // the source texture is packed. Headless there are no pixels to copy.
    static std::shared_ptr<const Engine::Sprite> CopySpriteViaRenderTexture(const Engine::Sprite& sprite);

private:
    // What one skeleton's equipment is built from; the skin is null for a skeleton that was not
    // built when the skins were.
    struct Equipment
    {
        std::shared_ptr<Engine::Animation::Skin> EquipmentSkin;
        // The skin of the skeleton's data that the equipment skin copied; empty when the data has
        // none of that name.
        std::string TemplateSkin;
        // What the skeleton is drawn with: its renderer's material.
        std::shared_ptr<Engine::Material> SourceMaterial;
    };

    void BuildEquipmentSkins();
    void EquipOne(std::size_t index, std::string_view slotName, std::string_view attachmentName,
                  const Engine::Sprite& sprite);
    void ResetSlots() const;

    std::vector<Engine::Ref<Engine::Animation::SkeletonComponent>> _animations;
    // Per skeleton, in the order of _animations; empty until the first Equip.
    std::vector<Equipment> _equipment;
};

}  // namespace Quorvane::Services
