/*
 * Turns the bytes of a catalogue entry into a shared asset, choosing the reader by the entry's
 * kind. Sprites, clips, texts, materials and shaders are complete after Prepare and merely pass
 * through Finish. Scenes, templates and data assets stay half made, as a parsed document or a JSON
 * record, until Finish gets the table of their loaded dependencies. Failures go to the caller's
 * error list, and an asset may be returned along with new errors, so callers judge by the list and
 * not by the result.
 */
#include "engine/assets/AssetLoader.h"

#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/content/ContentJsonContext.h"

namespace Engine::Assets
{

namespace
{

// Puts the static type T beside the pointer. A null asset gives an empty result, which lets the
// outcome of a failed reader be passed straight in. The last member stays null here;
// FinishDataAsset fills it with the registered type.
template <class T>
Content::ResolvedAsset Resolved(std::shared_ptr<const T> asset)
{
    if (asset == nullptr)
    {
        return {};
    }
    return {std::move(asset), typeid(T), nullptr};
}

// Parses only to check: the asset keeps the raw text and the parsed value is thrown away. An array
// such as [1] parses but is refused, with a message of its own because there is no parse error to
// pass on.
std::shared_ptr<const TextAsset> ReadStringTables(const std::string& address, std::string text,
                                                  std::vector<Content::ContentError>& errors)
{
    std::string error;
    const std::optional<Data::Json> json = Content::ContentParser::ParseJson(text, error);
    if (!json || !json->is_object())
    {
        errors.push_back({address, "", json ? "String tables are a JSON object" : error});
        return nullptr;
    }
    return std::make_shared<const TextAsset>(TextAsset{address, std::move(text)});
}

// Takes valid JSON of whatever shape, so [1] passes here though ReadStringTables refuses it.
std::shared_ptr<const TextAsset> ReadJsonText(const std::string& address, std::string text,
                                              std::vector<Content::ContentError>& errors)
{
    std::string error;
    if (!Content::ContentParser::ParseJson(text, error))
    {
        errors.push_back({address, "", error});
        return nullptr;
    }
    return std::make_shared<const TextAsset>(TextAsset{address, std::move(text)});
}

}  // namespace

PreparedAsset AssetLoader::Prepare(const CatalogueEntry& entry,
                                   std::vector<Content::ContentError>& errors) const
{
    PreparedAsset prepared;
    const std::optional<std::string> bytes = _storage.ReadFile(entry.Address);
    if (!bytes)
    {
        errors.push_back({entry.Address, "", "The file cannot be read"});
        return prepared;
    }
    std::string error;
    switch (entry.Kind)
    {
        case EAssetKind::Scene:
        case EAssetKind::Template:
        {
            Content::ContentParser parser(_types, entry.Address, errors);
            prepared.Content =
                entry.Kind == EAssetKind::Scene ? parser.ParseScene(*bytes) : parser.ParseTemplate(*bytes);
            // Copied out so that the store and Finish read one list, whatever the kind.
            prepared.Dependencies = prepared.Content->Dependencies;
            break;
        }
        case EAssetKind::DataAsset:
        {
            std::optional<Data::Json> record = Content::ContentParser::ParseJson(*bytes, error);
            if (!record || !record->is_object())
            {
                errors.push_back({entry.Address, "", record ? "A data asset is a JSON object" : error});
                break;
            }
            // Both calls work on the whole record, so they come before it is moved away.
            // FinishDataAsset later looks up the type by the name as it stands in this record.
            Content::ContentParser::QualifyTypeNames(*record, _types.Registry().ModuleName());
            Content::ContentParser::CollectAssetReferences(*record, "", prepared.Dependencies);
            prepared.Record = std::move(*record);
            break;
        }
        case EAssetKind::Sprite:
            prepared.Ready = Resolved(ReadPngSprite(entry.Address, *bytes, entry.Pivot, error));
            break;
        case EAssetKind::AudioClip:
            prepared.Ready = Resolved(ReadWavClip(entry.Address, *bytes, error));
            break;
        case EAssetKind::StringTable:
            prepared.Ready = Resolved(ReadStringTables(entry.Address, *bytes, errors));
            break;
        case EAssetKind::JsonText:
            prepared.Ready = Resolved(ReadJsonText(entry.Address, *bytes, errors));
            break;
        case EAssetKind::Material:
            prepared.Ready = Resolved(ReadMaterial(entry.Address, *bytes, errors));
            break;
        case EAssetKind::Shader:
            prepared.Ready = Resolved(ReadShader(entry.Address, *bytes, errors));
            break;
    }
    if (!error.empty())
    {
        errors.push_back({entry.Address, "", error});
    }
    return prepared;
}

// Runs Prepare alone, which is enough because a shader has nothing left for Finish to do.
std::vector<std::shared_ptr<const Shader>> AssetLoader::ReadShaders(
    const AssetCatalogue& catalogue, std::vector<Content::ContentError>& errors) const
{
    std::vector<std::shared_ptr<const Shader>> shaders;
    std::map<std::string, std::string, std::less<>> addressByName;
    for (const CatalogueEntry& entry : catalogue.Entries())
    {
        if (entry.Kind != EAssetKind::Shader)
        {
            continue;
        }
        // Null when Prepare made no shader; the loop goes on, so one bad file does not cost the
        // others.
        auto shader = Content::AssetCast<Shader>(Prepare(entry, errors).Ready, _types.Registry());
        if (shader == nullptr)
        {
            continue;
        }
        // emplace leaves an existing name alone and returns its element, so `named->second` is the
        // earlier address. If a.shader and then b.shader define 'Lit', the first is kept and the
        // error is filed under b.shader, naming a.shader.
        const auto [named, added] = addressByName.emplace(shader->GetName(), entry.Address);
        if (!added)
        {
            errors.push_back(
                {entry.Address, "Name",
                 "The shader '" + shader->GetName() + "' is defined in '" + named->second + "' already"});
            continue;
        }
        shaders.push_back(std::move(shader));
    }
    return shaders;
}

// Moves out of `prepared` and `dependencies`, so a prepared asset can be finished once.
Content::ResolvedAsset AssetLoader::Finish(const CatalogueEntry& entry, PreparedAsset prepared,
                                           Content::AssetTable dependencies,
                                           std::vector<Content::ContentError>& errors) const
{
    if (entry.Kind == EAssetKind::DataAsset)
    {
        return FinishDataAsset(entry, prepared.Record, dependencies, errors);
    }
    if (!prepared.Content)
    {
        return std::move(prepared.Ready);
    }
    Content::ContentDocument& document = prepared.Content->Document;
    // Must run before the table is moved into the document. Only nested templates are checked;
    // other references, and addresses absent from the table, are passed over. A mismatch is
    // recorded without stopping, so one call can report several.
    for (const Content::ContentDependency& dependency : prepared.Dependencies)
    {
        const auto it = dependencies.find(dependency.Address);
        if (dependency.Template && it != dependencies.end() &&
            Content::AssetCast<Content::Template>(it->second, _types.Registry()) == nullptr)
        {
            errors.push_back(
                {entry.Address, dependency.Path, "'" + dependency.Address + "' is not a template"});
        }
    }
    // The document keeps the table, and with it shared ownership of the assets it refers to.
    document.Assets = std::move(dependencies);
    if (entry.Kind == EAssetKind::Scene)
    {
        return Resolved(std::make_shared<const Content::SceneContent>(std::move(document)));
    }
    // Scenes have returned by now, so the count binds templates alone: no root or two roots fail,
    // one passes.
    if (document.Roots.size() != 1)
    {
        errors.push_back({entry.Address, "", "A template holds one object"});
        return {};
    }
    return Resolved(std::make_shared<const Content::Template>(std::move(document)));
}

Content::ResolvedAsset AssetLoader::FinishDataAsset(const CatalogueEntry& entry, const Data::Json& record,
                                                    const Content::AssetTable& dependencies,
                                                    std::vector<Content::ContentError>& errors) const
{
    const Data::TypeRegistry& registry = _types.Registry();
    const auto typeName = record.find("$type");
    if (typeName == record.end() || !typeName->is_string())
    {
        errors.push_back({entry.Address, "$type", "A data asset names its type in \"$type\""});
        return {};
    }
    const std::optional<std::string> canonical =
        registry.ResolveTypeName(typeName->get_ref<const std::string&>());
    const Data::TypeInfo* type = canonical ? registry.FindByName(*canonical) : nullptr;
    // The type must be known, be creatable and not be one of the component types. The null test
    // comes first because the other two use the pointer.
    if (type == nullptr || !type->CanCreate() || _types.FindByName(type->FullName()) != nullptr)
    {
        errors.push_back({entry.Address, "$type",
                          "Type '" + typeName->get<std::string>() + "' is not a registered data type"});
        return {};
    }
    std::shared_ptr<void> object = type->Create();
    // The list may already hold errors of other assets, so success is judged by growth: 2 before
    // and 2 after passes, 2 before and 3 after fails.
    const std::size_t before = errors.size();
    Content::ContentJsonContext context(registry, entry.Address, dependencies);
    context.ReadFields(*type, record, object.get(), errors);
    if (errors.size() != before)
    {
        return {};
    }
    // The pointer is untyped, so the C++ type and the registered type travel with it.
    return {std::move(object), type->CppType(), type};
}

}  // namespace Engine::Assets
