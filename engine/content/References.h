#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentJsonContext.h"
#include "engine/content/ContentModel.h"
#include "engine/content/ObjectPath.h"
#include "engine/core/Assert.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/Ref.h"

namespace Engine::Content
{

// A reference to an asset by its catalogue address, as content writes it:
// {"$asset": "Icons/coin.png"}. Content loading loads every asset its files refer to first, so in
// built content the reference also holds the asset; read anywhere else it holds only the address,
// to be loaded through the asset system. The asset stays in memory as long as some reference
// holds it, but the asset system counts only its own handles: content keeps its assets loaded
// through the handles of the scene or template it came from.
template <class T>
class AssetRef
{
public:
    AssetRef() = default;
    explicit AssetRef(std::string address, std::shared_ptr<const T> asset = nullptr)
        : _address(std::move(address))
        , _asset(std::move(asset))
    {
    }

    const std::string& Address() const { return _address; }
    bool IsEmpty() const { return _address.empty(); }
    // Null when not resolved.
    const std::shared_ptr<const T>& Asset() const { return _asset; }
    const T* Get() const { return _asset.get(); }
    const T* operator->() const
    {
        ENGINE_ASSERT(_asset != nullptr, "Dereferenced an asset reference that holds no asset");
        return _asset.get();
    }
    explicit operator bool() const { return _asset != nullptr; }

    friend bool operator==(const AssetRef& a, const AssetRef& b)
    {
        return a._address == b._address && a._asset == b._asset;
    }

private:
    std::string _address;
    std::shared_ptr<const T> _asset;
};

namespace Detail
{

template <class T>
std::string ReferencedTypeName(const Data::JsonContext& context)
{
    if constexpr (std::is_same_v<T, SceneObject>)
    {
        return "SceneObject";
    }
    else
    {
        const Data::TypeInfo* info = context.Registry().Find<T>();
        return info != nullptr ? info->FullName() : std::string(typeid(T).name());
    }
}

}  // namespace Detail

}  // namespace Engine::Content

namespace Engine::Data
{

// An object or component reference (Ref<SceneObject>, Ref<SomeComponent> or a Ref to an interface
// that components implement) as a member of a component. Content writes it as an object path
// relative to the holding object (see ObjectPath) or null; a component reference picks the
// component of the member's type on the object the path names. Bound only in content: anywhere
// else a reference is a member error.
template <class T>
struct JsonCodec<Ref<T>>
{
    // A reference is written as its path text, so collections of references carry that type name.
    static std::string Name(const JsonContext&) { return "string"; }

    static Json Write(JsonContext& context, const Ref<T>& value)
    {
        T* target = value.Get();
        if (target == nullptr)
        {
            return nullptr;
        }
        auto* content = Content::ContentJsonContext::Find(context);
        if (content == nullptr)
        {
            context.Fail("Object references are written only when cloning objects");
        }
        if constexpr (std::is_same_v<T, SceneObject>)
        {
            return content->WriteReference(*target, 0, nullptr);
        }
        else
        {
            auto* component = dynamic_cast<Component*>(target);
            ENGINE_ASSERT(component != nullptr, "A component reference points at a component");
            SceneObject& object = component->GetSceneObject();
            const std::vector<T*> candidates = object.GetComponents<T>();
            int index = 0;
            while (index < static_cast<int>(candidates.size()) &&
                   candidates[static_cast<std::size_t>(index)] != target)
            {
                ++index;
            }
            return content->WriteReference(object, index, component);
        }
    }

    static void Read(JsonContext& context, const Json& value, Ref<T>& target)
    {
        if (value.is_null())
        {
            target.Reset();
            return;
        }
        auto* content = Content::ContentJsonContext::Find(context);
        if (content == nullptr)
        {
            context.Fail("Object references are read only in scene and template content");
        }
        const Content::ContentJsonContext::Target resolved = content->ResolveReference(value);
        if (resolved.External != nullptr)
        {
            if constexpr (std::is_same_v<T, SceneObject>)
            {
                target = resolved.External->TargetObject.Get();
            }
            else
            {
                target = dynamic_cast<T*>(resolved.External->TargetComponent.Get());
            }
            return;
        }
        if constexpr (std::is_same_v<T, SceneObject>)
        {
            if (resolved.ComponentIndex != 0)
            {
                context.Fail("A reference to an object takes no component index");
            }
            target = resolved.Object;
        }
        else
        {
            const std::vector<T*> found = resolved.Object->GetComponents<T>();
            if (resolved.ComponentIndex >= static_cast<int>(found.size()))
            {
                context.Fail(Content::ObjectPath::MissingComponent(
                    *resolved.Object, Content::Detail::ReferencedTypeName<T>(context),
                    resolved.ComponentIndex));
            }
            target = found[static_cast<std::size_t>(resolved.ComponentIndex)];
        }
    }
};

template <class T>
struct JsonCodec<Content::AssetRef<T>>
{
    static std::string Name(const JsonContext&) { return "string"; }

    static Json Write(JsonContext& context, const Content::AssetRef<T>& value)
    {
        if (value.IsEmpty())
        {
            return nullptr;
        }
        auto* content = Content::ContentJsonContext::Find(context);
        if (content != nullptr && value.Asset() != nullptr)
        {
            content->RecordAsset(value.Address(), {value.Asset(), typeid(T), context.Registry().Find<T>()});
        }
        return Json{{"$asset", value.Address()}};
    }

    static void Read(JsonContext& context, const Json& value, Content::AssetRef<T>& target)
    {
        if (value.is_null())
        {
            target = {};
            return;
        }
        const auto address = value.is_object() && value.size() == 1 ? value.find("$asset") : value.end();
        if (address == value.end() || !address->is_string() || address->get_ref<const std::string&>().empty())
        {
            context.Fail("An asset reference is written {\"$asset\": \"address\"}");
        }
        const std::string& text = address->get_ref<const std::string&>();
        std::shared_ptr<const T> asset;
        if (auto* content = Content::ContentJsonContext::Find(context))
        {
            if (const Content::ResolvedAsset* resolved = content->FindAsset(text))
            {
                asset = Content::AssetCast<T>(*resolved, context.Registry());
                if (asset == nullptr)
                {
                    context.Fail("The asset '" + text + "' is not of the type this member holds");
                }
            }
        }
        target = Content::AssetRef<T>(text, std::move(asset));
    }
};

// A clip held directly (Audio::AudioClipPtr), authored like an asset reference. It is read only
// where its asset was loaded with the content it belongs to (a scene, a template or a data asset,
// which keep the clip loaded as long as they are), since a clip pointer cannot hold a bare
// address; anywhere else a written address is a member error. Null reads as no clip. A clip is
// written under its name, which is its address for a loaded clip.
template <>
struct JsonCodec<Audio::AudioClipPtr>
{
    static std::string Name(const JsonContext&) { return "string"; }

    static Json Write(JsonContext& context, const Audio::AudioClipPtr& value)
    {
        using Reference = Content::AssetRef<Audio::AudioClip>;
        return JsonCodec<Reference>::Write(context,
                                           value != nullptr ? Reference(value->Name, value) : Reference());
    }

    static void Read(JsonContext& context, const Json& value, Audio::AudioClipPtr& target)
    {
        Content::AssetRef<Audio::AudioClip> reference;
        JsonCodec<Content::AssetRef<Audio::AudioClip>>::Read(context, value, reference);
        if (!reference.IsEmpty() && reference.Asset() == nullptr)
        {
            context.Fail("The sound '" + reference.Address() +
                         "' is read only with the content that loads it");
        }
        target = reference.Asset();
    }
};

}  // namespace Engine::Data
