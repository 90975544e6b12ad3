/*
 * Equips skeletons by giving each a private run-time skin and swapping attachments in it, so the
 * skins in the skeleton data are never written to. Equip builds those skins on its first call,
 * then EquipOne clones the template attachment for each skeleton with a fresh sprite, and
 * ResetSlots makes the slots pick up the result. _equipment runs parallel to _animations by index,
 * so the two must keep the same size and order.
 */
#include "game/level/SkeletonAttachmentController.h"

#include "engine/core/Exceptions.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Services
{

using Engine::Animation::Attachment;
using Engine::Animation::Skeleton;
using Engine::Animation::SkeletonComponent;
using Engine::Animation::SkeletonData;
using Engine::Animation::Skin;

SkeletonAttachmentController::SkeletonAttachmentController(
    std::vector<Engine::Ref<SkeletonComponent>> animations)
    : _animations(std::move(animations))
{
}

void SkeletonAttachmentController::Equip(std::string_view slotName, std::string_view attachmentName,
                                         const std::shared_ptr<const Engine::Sprite>& sprite)
{
    // Checked before anything is built, so the exception leaves all skeletons as they were.
    if (sprite == nullptr)
    {
        throw Engine::ArgumentNullException("sprite");
    }
    // An empty list marks the first call. The skins are built once, so a skeleton that was not
    // ready then has no equipment skin and later calls skip it.
    if (_equipment.empty())
    {
        BuildEquipmentSkins();
    }
    for (std::size_t index = 0; index < _animations.size(); ++index)
    {
        EquipOne(index, slotName, attachmentName, *sprite);
    }
    // Runs once, after all skins hold the new attachment. It covers every built skeleton,
    // including those EquipOne passed over.
    ResetSlots();
}

void SkeletonAttachmentController::BuildEquipmentSkins()
{
    // Sized up front so that a skipped skeleton still owns an entry and the indices keep matching.
    _equipment.resize(_animations.size());
    for (std::size_t index = 0; index < _animations.size(); ++index)
    {
        SkeletonComponent* animation = _animations[index].Get();
        Skeleton* skeleton = animation != nullptr ? animation->GetSkeleton() : nullptr;
        if (skeleton == nullptr)
        {
            continue;
        }
        Equipment& equipment = _equipment[index];
        // Only built here and worn at the end of the loop body: the name of the worn skin is read
        // below, and wearing this one first would yield "Equip" instead.
        equipment.EquipmentSkin = std::make_shared<Skin>(std::string(EquipmentSkinName));
        // A skeleton without a skin of its own wears the default skin alone.
        const std::string worn = skeleton->GetSkin() != nullptr ? skeleton->GetSkin()->GetName()
                                                                : std::string(SkeletonData::DefaultSkinName);
        if (const Skin* templateSkin = skeleton->GetData().FindSkin(worn))
        {
            equipment.EquipmentSkin->AddAttachments(*templateSkin);
            equipment.TemplateSkin = worn;
        }
        if (const auto* renderer = animation->GetSceneObject().GetComponent<Engine::Renderer>())
        {
            equipment.SourceMaterial = renderer->GetSharedMaterial();
        }
        skeleton->SetSkin(equipment.EquipmentSkin);
    }
}

void SkeletonAttachmentController::EquipOne(std::size_t index, std::string_view slotName,
                                            std::string_view attachmentName, const Engine::Sprite& sprite)
{
    SkeletonComponent* animation = _animations[index].Get();
    Skeleton* skeleton = animation != nullptr ? animation->GetSkeleton() : nullptr;
    const Equipment& equipment = _equipment[index];
    if (skeleton == nullptr || equipment.EquipmentSkin == nullptr)
    {
        return;
    }
    const SkeletonData& data = skeleton->GetData();
    // The template comes from the skeleton's data and not from the equipment skin, so repeated
    // calls start from the authored attachment and never from an earlier item's clone.
    const Skin* templateSkin = data.FindSkin(equipment.TemplateSkin);
    const int slotIndex = data.FindSlotIndex(slotName);
    if (templateSkin == nullptr || slotIndex < 0)
    {
        return;
    }
    // Looked up under the slot's name but stored below under `attachmentName`. For slot "hand" and
    // attachment "item" it reads "hand" and writes "item", both in the slot "hand".
    const std::shared_ptr<const Attachment> templateAttachment =
        templateSkin->GetAttachment(slotIndex, slotName);
    if (templateAttachment == nullptr)
    {
        return;
    }
    // A copy of the whole attachment, so everything but sprite and material stays as authored; the
    // template is shared and const and must not change.
    auto clone = std::make_shared<Attachment>(*templateAttachment);
    clone->Sprite = CopySpriteViaRenderTexture(sprite);
    clone->Material = equipment.SourceMaterial;
    // Replacing the entry releases the copy the slot showed before: nothing else holds it.
    equipment.EquipmentSkin->SetAttachment(slotIndex, std::string(attachmentName), std::move(clone));
    // Also puts the equipment skin back on if the skeleton was given another one since the last
    // call.
    skeleton->SetSkin(equipment.EquipmentSkin);
}

void SkeletonAttachmentController::ResetSlots() const
{
    for (const auto& animation : _animations)
    {
        if (Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr)
        {
            skeleton->SetSlotsToSetupPose();
        }
    }
}

std::shared_ptr<const Engine::Sprite> SkeletonAttachmentController::CopySpriteViaRenderTexture(
    const Engine::Sprite& sprite)
{
    const Engine::Rect& rect = sprite.GetTextureRect();
    // Fractions are cut off, not rounded: a rectangle 64.5 by 32 gives a texture of 64 by 32. The
    // rectangle's offset in the source texture is dropped, since the new texture has room for this
    // sprite alone.
    const int width = static_cast<int>(rect.Width);
    const int height = static_cast<int>(rect.Height);
    auto texture =
        std::make_shared<Engine::Texture>(sprite.GetName(), width, height, Engine::ETextureFormat::RGBA32);
    // The pivot is kept normalised within the rectangle, so the copy keeps it as it is.
    return Engine::Sprite::Create(
        std::move(texture), Engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
        sprite.GetPivot(), sprite.GetPixelsPerUnit());
}

}  // namespace Quorvane::Services
