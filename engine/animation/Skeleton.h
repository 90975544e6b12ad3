#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/math/Color.h"

namespace Engine::Animation
{

// One posed instance of a SkeletonData: its current skin, what each slot shows, and its tint.
// Made by a skeleton component when it initialises; it keeps its data alive.
//
// A slot shows an attachment by name; the name is looked up in the current skin, then in the
// data's default skin, whenever it is asked for, so changing the skin (or the skin's contents)
// shows at once.
class Skeleton
{
public:
    // Starts in the setup pose without a skin. Null data is an ArgumentNullException.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& GetData() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& GetDataPtr() const { return _data; }

    // Null when only the default skin applies.
    const std::shared_ptr<const Skin>& GetSkin() const { return _skin; }
    // The data's skin named `skinName`; an unknown name is an ArgumentException.
    void SetSkin(std::string_view skinName);
    // Any skin, the game's own included; null returns to the default skin alone.
    void SetSkin(std::shared_ptr<const Skin> skin) { _skin = std::move(skin); }

    // The whole skeleton back to its setup pose; the headless skeleton has no bones, so that is
    // every slot showing its setup attachment again. The tint is not part of the pose.
    void SetToSetupPose();
    void SetSlotsToSetupPose();

    int FindSlotIndex(std::string_view slotName) const { return _data->FindSlotIndex(slotName); }
    // The attachment named `name` for `slotIndex` in the current skin, else the default skin, else
    // null.
    std::shared_ptr<const Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    // What the slot shows now (null for nothing). A slot index out of range is an
    // ArgumentOutOfRangeException.
    std::shared_ptr<const Attachment> GetSlotAttachment(int slotIndex) const;
    // Shows the attachment named `attachmentName` in the slot, or nothing for an empty name. An
    // unknown slot, or a name that no skin has for it, is an ArgumentException.
    void SetAttachment(std::string_view slotName, std::string_view attachmentName);

    // The tint the renderer multiplies the whole skeleton by.
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

private:
    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<const Skin> _skin;
    // Per slot, the name of what it shows.
    std::vector<std::string> _slotAttachments;
    Color _color = Color::White();
};

}  // namespace Engine::Animation
