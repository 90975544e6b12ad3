/*
 * Keeps the attachment name each slot shows and resolves it through the skins on demand.
 * Construction fills the names from the data's setup pose, SetAttachment changes one after
 * checking it, and GetSlotAttachment looks it up afresh on each call. Since only names are kept, a
 * slot whose name is in neither the new skin nor the default one reads as null after a skin
 * change.
 */
#include "engine/animation/Skeleton.h"

#include "engine/core/Exceptions.h"

namespace Engine::Animation
{

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data))
{
    // Has to come before SetToSetupPose, which reads the slots through _data.
    if (_data == nullptr)
    {
        throw ArgumentNullException("data");
    }
    SetToSetupPose();
}

void Skeleton::SetSkin(std::string_view skinName)
{
    const Skin* skin = _data->FindSkin(skinName);
    if (skin == nullptr)
    {
        throw ArgumentException("Skin not found: " + std::string(skinName));
    }
    // The skin lives inside the data: the handle shares the data's ownership.
    _skin = std::shared_ptr<const Skin>(_data, skin);
}

void Skeleton::SetToSetupPose()
{
    SetSlotsToSetupPose();
}

void Skeleton::SetSlotsToSetupPose()
{
    _slotAttachments.clear();
    for (const SkeletonSlotData& slot : _data->Slots)
    {
        _slotAttachments.push_back(slot.AttachmentName);
    }
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const
{
    if (_skin != nullptr)
    {
        if (auto attachment = _skin->GetAttachment(slotIndex, name))
        {
            return attachment;
        }
    }
    // Also reached when the current skin lacks this entry, so a skin needs to hold only what
    // differs from the default one.
    const Skin* defaultSkin = _data->GetDefaultSkin();
    return defaultSkin != nullptr ? defaultSkin->GetAttachment(slotIndex, name) : nullptr;
}

std::shared_ptr<const Attachment> Skeleton::GetSlotAttachment(int slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= static_cast<int>(_slotAttachments.size()))
    {
        throw ArgumentOutOfRangeException("Slot index is out of range: " + std::to_string(slotIndex));
    }
    const std::string& name = _slotAttachments[static_cast<std::size_t>(slotIndex)];
    return name.empty() ? nullptr : GetAttachment(slotIndex, name);
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName)
{
    const int slotIndex = FindSlotIndex(slotName);
    if (slotIndex < 0)
    {
        throw ArgumentException("Slot not found: " + std::string(slotName));
    }
    // Checked before the write, so a throw leaves the slot showing what it did. An empty name
    // skips the check because it clears the slot.
    if (!attachmentName.empty() && GetAttachment(slotIndex, attachmentName) == nullptr)
    {
        throw ArgumentException("Attachment not found: " + std::string(attachmentName) +
                                ", for slot: " + std::string(slotName));
    }
    _slotAttachments[static_cast<std::size_t>(slotIndex)] = std::string(attachmentName);
}

}  // namespace Engine::Animation
