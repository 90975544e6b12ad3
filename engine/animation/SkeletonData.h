#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Engine::Animation
{

// Something a slot can show (an image region or a mesh, for a renderer). Shared read-only between
// the skins that hold it. Attachments from skeleton data are known by name only; the game builds
// attachments of its own at run time that show a sprite of its choosing (an item a character
// carries), drawn with a material. The headless runtime keeps both for the game to read back.
struct Attachment
{
    std::string Name;
    // What the attachment shows; null for an attachment known by name only.
    std::shared_ptr<const Engine::Sprite> Sprite = nullptr;
    // What it is drawn with; null for the skeleton's own.
    std::shared_ptr<Engine::Material> Material = nullptr;
};

// A named set of attachments, each under a slot index and a name. Skins from skeleton data are
// read-only; the game may also build skins of its own (copying others and adding attachments) and
// set them on a skeleton.
class Skin
{
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& GetName() const { return _name; }

    // Puts `attachment` under (slotIndex, name), replacing what was there; null removes the entry.
    void SetAttachment(int slotIndex, std::string name, std::shared_ptr<const Attachment> attachment);
    // The attachment under (slotIndex, name), or null.
    std::shared_ptr<const Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    // Copies every attachment of `other` into this skin, replacing entries under the same key.
    void AddAttachments(const Skin& other);
    int GetAttachmentCount() const { return static_cast<int>(_attachments.size()); }
    // Every attachment by slot index and name, in key order.
    const std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>>& GetAttachments() const
    {
        return _attachments;
    }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>> _attachments;
};

// A timed call that an animation makes, `Time` seconds into it, with an optional text argument.
struct SkeletonEvent
{
    float Time = 0.0f;
    std::string Name;
    std::string String;
};

struct SkeletonAnimationData
{
    std::string Name;
    // Seconds; a track entry of this animation completes when its track time reaches this.
    float Duration = 0.0f;
    // In any order; they are delivered in time order.
    std::vector<SkeletonEvent> Events;
};

struct SkeletonSlotData
{
    std::string Name;
    // What the slot shows in the setup pose; empty for nothing.
    std::string AttachmentName;
};

// A skeleton as content describes it: slots, skins and named animations. Plain data, shared
// read-only (through std::shared_ptr<const SkeletonData>) by every skeleton and animation state
// built from it.
struct SkeletonData
{
    // The skin every lookup falls back to.
    static constexpr std::string_view DefaultSkinName = "default";

    std::string Name;
    std::vector<SkeletonSlotData> Slots;
    std::vector<Skin> Skins;
    std::vector<SkeletonAnimationData> Animations;

    // Null, or -1, when nothing has that name.
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    const Skin* GetDefaultSkin() const { return FindSkin(DefaultSkinName); }
};

}  // namespace Engine::Animation
