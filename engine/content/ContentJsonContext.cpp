/*
 * Lets reference codecs, which receive just the base context, reach the content that is being read
 * or cloned. The innermost context heads a list linked through _outer, and Find walks that list
 * outwards. For a scene read the caller sets a holder and then calls ReadFields for its component;
 * ResolveReference looks up paths from that holder. A capture runs the other way: WriteReference
 * stores paths or "$external" indices, and ResolveReference turns those indices back into targets
 * when the captured document is read.
 */
#include "engine/content/ContentJsonContext.h"

#include "engine/content/ObjectPath.h"
#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"

namespace Engine::Content
{

namespace
{

thread_local ContentJsonContext* t_innermost = nullptr;

// True when `value` must replace what the member holds instead of being merged into it. An object
// with "$values" counts as a collection, like a plain array. A "$type" of "Door" gives false; one
// that starts with "Map<" gives true, whatever type arguments or module suffix follow.
bool ReplacesOnRead(const Data::Json& value)
{
    if (value.is_array())
    {
        return true;
    }
    if (!value.is_object())
    {
        return false;
    }
    if (value.contains("$values"))
    {
        return true;
    }
    const auto type = value.find("$type");
    return type != value.end() && type->is_string() &&
           type->get_ref<const std::string&>().starts_with("Map<");
}

}  // namespace

// This constructor alone sets _document, so "$external" indices resolve in no other kind of
// context. The document is kept by address and must outlive the context.
ContentJsonContext::ContentJsonContext(const ContentDocument& document, std::vector<SceneObject*> topLevel)
    : JsonContext(*document.Registry, Data::EJsonForm::Settings)
    , _file(document.Address)
    , _document(&document)
    , _assets(&document.Assets)
    , _topLevel(std::move(topLevel))
    , _outer(t_innermost)
{
    t_innermost = this;
}

ContentJsonContext::ContentJsonContext(const Data::TypeRegistry& registry, std::string address,
                                       const AssetTable& assets)
    : JsonContext(registry, Data::EJsonForm::Settings)
    , _file(std::move(address))
    , _assets(&assets)
    , _outer(t_innermost)
{
    t_innermost = this;
}

// _assets points at the table that RecordAsset fills, so FindAsset sees assets recorded earlier in
// the same capture.
ContentJsonContext::ContentJsonContext(const Data::TypeRegistry& registry, const SceneObject& root,
                                       ContentDocument& capture)
    : JsonContext(registry, Data::EJsonForm::Typed)
    , _file(capture.Address)
    , _assets(&capture.Assets)
    , _captureRoot(&root)
    , _capture(&capture)
    , _outer(t_innermost)
{
    t_innermost = this;
}

ContentJsonContext::~ContentJsonContext()
{
    ENGINE_ASSERT(t_innermost == this, "Content JSON contexts end in the reverse order of their start");
    t_innermost = _outer;
}

ContentJsonContext* ContentJsonContext::Find(Data::JsonContext& context)
{
    for (ContentJsonContext* at = t_innermost; at != nullptr; at = at->_outer)
    {
        // The upcast makes both sides base pointers, so like addresses are compared.
        if (static_cast<Data::JsonContext*>(at) == &context)
        {
            return at;
        }
    }
    return nullptr;
}

void ContentJsonContext::ReadFields(const Data::TypeInfo& type, const Data::Json& fields, void* object,
                                    std::vector<ContentError>& errors)
{
    for (const auto& [name, value] : fields.items())
    {
        if (name.starts_with('$'))
        {
            continue;
        }
        try
        {
            // The scope stays open through the inner catch, so a Fail there still reports this
            // member's path.
            auto scope = EnterMember(name);
            const Data::MemberInfo* member = type.FindMember(name);
            if (member == nullptr)
            {
                Fail("Unknown member '" + name + "' of " + type.FullName());
            }
            if (member->IsReadOnly())
            {
                Fail("The member '" + name + "' of " + type.FullName() + " is read-only");
            }
            try
            {
                member->Read(*this, value, object, member->ReplaceOnRead || ReplacesOnRead(value));
            }
            catch (const ArgumentException& refused)
            {
                // A setter that refuses an authored value (a negative mass, an invalid graph)
                // makes that member bad, like any other.
                Fail(refused.what());
            }
        }
        catch (const Data::JsonMemberError& error)
        {
            errors.push_back({_file, error.Path(), error.Reason()});
        }
    }
}

ContentJsonContext::Target ContentJsonContext::ResolveReference(const Data::Json& value)
{
    if (value.is_object() && value.size() == 1 && value.contains("$external"))
    {
        const Data::Json& index = value["$external"];
        // A parsed -1 is not an unsigned number and fails here; with two externals, 0 and 1 pass
        // and 2 fails.
        if (_document != nullptr && index.is_number_unsigned() &&
            index.get<std::size_t>() < _document->Externals.size())
        {
            return {nullptr, 0, &_document->Externals[index.get<std::size_t>()]};
        }
        Fail("The reference points outside of the file");
    }
    if (!value.is_string())
    {
        FailConversion(value, "an object path");
    }
    if (_holder == nullptr)
    {
        Fail("Object references are read only in scene and template content");
    }
    std::string error;
    const std::optional<ObjectPath::Target> target =
        ObjectPath::Resolve(value.get_ref<const std::string&>(), *_holder, _topLevel, error);
    if (!target)
    {
        Fail(error);
    }
    return {target->Object, target->ComponentIndex, nullptr};
}

Data::Json ContentJsonContext::WriteReference(SceneObject& object, int componentIndex, Component* component)
{
    if (_capture == nullptr || _holder == nullptr)
    {
        Fail("Object references are written only when cloning objects");
    }
    if (const std::optional<std::string> path = ObjectPath::Between(*_holder, object, *_captureRoot))
    {
        return componentIndex > 0 ? *path + "#" + std::to_string(componentIndex) : *path;
    }
    // The new entry is the last one, so the first outside reference gets index 0. Two references
    // to one target add two entries.
    _capture->Externals.push_back({Ref<SceneObject>(&object), Ref<Component>(component)});
    return Data::Json{{"$external", _capture->Externals.size() - 1}};
}

const ResolvedAsset* ContentJsonContext::FindAsset(std::string_view address) const
{
    const auto it = _assets->find(address);
    return it == _assets->end() ? nullptr : &it->second;
}

void ContentJsonContext::RecordAsset(const std::string& address, ResolvedAsset asset)
{
    if (_capture != nullptr)
    {
        // An entry already stored under the address stays; emplace does not overwrite it.
        _capture->Assets.emplace(address, std::move(asset));
    }
}

}  // namespace Engine::Content
