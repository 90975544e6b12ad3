/*
 * Stores a skin's attachments by slot index and name, and finds animations, skins and slots by
 * name. The searches run in vector order and give the first match, so a later duplicate is not
 * reachable by name. Found animations and skins are pointers into the data's vectors and last only
 * while those stay unchanged.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>

namespace Engine::Animation
{

void Skin::SetAttachment(int slotIndex, std::string name, std::shared_ptr<const Attachment> attachment)
{
    std::pair<int, std::string> key{slotIndex, std::move(name)};
    if (attachment == nullptr)
    {
        // Erasing a key that is not there does nothing, so removing twice is harmless.
        _attachments.erase(key);
        return;
    }
    _attachments.insert_or_assign(std::move(key), std::move(attachment));
}

std::shared_ptr<const Attachment> Skin::GetAttachment(int slotIndex, std::string_view name) const
{
    auto found = _attachments.find({slotIndex, std::string(name)});
    return found != _attachments.end() ? found->second : nullptr;
}

void Skin::AddAttachments(const Skin& other)
{
    for (const auto& [key, attachment] : other._attachments)
    {
        // Copies the pointer, so both skins share one attachment. With the same key in two skins,
        // the one added last wins.
        _attachments.insert_or_assign(key, attachment);
    }
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const
{
    auto found =
        std::find_if(Animations.begin(), Animations.end(),
                     [name](const SkeletonAnimationData& animation) { return animation.Name == name; });
    return found != Animations.end() ? &*found : nullptr;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const
{
    auto found =
        std::find_if(Skins.begin(), Skins.end(), [name](const Skin& skin) { return skin.GetName() == name; });
    return found != Skins.end() ? &*found : nullptr;
}

int SkeletonData::FindSlotIndex(std::string_view name) const
{
    auto found = std::find_if(Slots.begin(), Slots.end(),
                              [name](const SkeletonSlotData& slot) { return slot.Name == name; });
    // The distance from the start is the index: a match on the third slot gives 2.
    return found != Slots.end() ? static_cast<int>(found - Slots.begin()) : -1;
}

}  // namespace Engine::Animation
