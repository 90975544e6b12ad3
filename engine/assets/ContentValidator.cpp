/*
 * Checks a content folder by loading its assets, then building and discarding each scene and
 * template. ValidateContent makes the catalogue, looks for files outside it, reads the shaders
 * together and passes the other entries to Validation. There, Load and LoadNew call each other to
 * load dependencies before the asset that needs them. All steps append to one error list, and a
 * step that can fail compares the list's size before and after.
 */
#include "engine/assets/ContentValidator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetLoader.h"
#include "engine/content/ContentBuilder.h"

namespace Engine::Assets
{

namespace
{

// Loads assets straight through, each once, remembering failures so that they are reported once.
class Validation
{
public:
    // The catalogue and the error list are held by reference, so both must outlive this object.
    Validation(IContentStorage& storage, const Content::ComponentTypes& types,
               const AssetCatalogue& catalogue, std::vector<Content::ContentError>& errors)
        : _loader(storage, types)
        , _catalogue(catalogue)
        , _errors(errors)
    {
    }

    // The asset, or empty when it (or something it depends on) is broken.
    std::optional<Content::ResolvedAsset> Load(const CatalogueEntry& entry)
    {
        // A failure is stored as an empty value and found here too, so a broken asset is neither
        // loaded nor reported again.
        if (const auto done = _loaded.find(entry.Address); done != _loaded.end())
        {
            return done->second;
        }
        // Marks the asset while its dependencies load, so a chain leading back to it is seen. If A
        // needs B and B needs A, loading A reports the loop at B; B then fails, and A fails
        // without an error of its own.
        _inProgress.insert(entry.Address);
        std::optional<Content::ResolvedAsset> asset = LoadNew(entry);
        _inProgress.erase(entry.Address);
        _loaded.emplace(entry.Address, asset);
        return asset;
    }

private:
    std::optional<Content::ResolvedAsset> LoadNew(const CatalogueEntry& entry)
    {
        // The list is shared by the whole run, so only growth from here on belongs to this asset.
        const std::size_t before = _errors.size();
        PreparedAsset prepared = _loader.Prepare(entry, _errors);
        if (_errors.size() != before)
        {
            return std::nullopt;
        }
        Content::AssetTable dependencies;
        bool complete = true;
        for (const Content::ContentDependency& dependency : prepared.Dependencies)
        {
            // Skips only addresses that loaded. Two references to a missing asset are therefore
            // both reported, each with its own path.
            if (dependencies.contains(dependency.Address))
            {
                continue;
            }
            const CatalogueEntry* target = _catalogue.Find(dependency.Address);
            if (target == nullptr)
            {
                _errors.push_back(
                    {entry.Address, dependency.Path, "No asset at address '" + dependency.Address + "'"});
                // The loop goes on instead of returning, so the remaining dependencies are checked
                // as well.
                complete = false;
                continue;
            }
            if (_inProgress.contains(dependency.Address))
            {
                _errors.push_back({entry.Address, dependency.Path,
                                   "'" + dependency.Address + "' depends on this asset in turn"});
                complete = false;
                continue;
            }
            if (std::optional<Content::ResolvedAsset> loaded = Load(*target))
            {
                dependencies.emplace(dependency.Address, std::move(*loaded));
            }
            else
            {
                // No error is added here, because the dependency's own load has already reported
                // the cause.
                complete = false;
            }
        }
        if (!complete)
        {
            return std::nullopt;
        }
        Content::ResolvedAsset asset =
            _loader.Finish(entry, std::move(prepared), std::move(dependencies), _errors);
        // Dependencies that loaded added no errors, so any growth seen at this point comes from
        // Finish.
        if (_errors.size() != before)
        {
            return std::nullopt;
        }
        return asset;
    }

    AssetLoader _loader;
    const AssetCatalogue& _catalogue;
    std::vector<Content::ContentError>& _errors;
    std::map<std::string, std::optional<Content::ResolvedAsset>, std::less<>> _loaded;
    std::set<std::string, std::less<>> _inProgress;
};

// Gives the document to build for a scene or a template, and null for other kinds. The pointer
// owns nothing, so the caller keeps `asset` while using it.
const Content::ContentDocument* DocumentOf(const Content::ResolvedAsset& asset,
                                           const Data::TypeRegistry& registry)
{
    if (const auto scene = Content::AssetCast<Content::SceneContent>(asset, registry))
    {
        return &scene->Document();
    }
    if (const auto source = Content::AssetCast<Content::Template>(asset, registry))
    {
        return &source->Document();
    }
    return nullptr;
}

}  // namespace

std::vector<Content::ContentError> ValidateContent(IContentStorage& storage,
                                                   const Content::ComponentTypes& types,
                                                   SceneManager& scratch)
{
    std::vector<Content::ContentError> errors;
    const AssetCatalogue catalogue = AssetCatalogue::Build(storage, errors);
    for (const std::string& file : storage.ListFiles())
    {
        // The catalogue file is exempt, since it describes assets and is not one itself.
        if (file != AssetCatalogue::FileName && catalogue.Find(file) == nullptr)
        {
            errors.push_back({file, "",
                              "The file is no asset: its ending is none of .scene, .template, .asset, "
                              ".png, .wav, .strings, .json, .mat, .shader"});
        }
    }
    Validation validation(storage, types, catalogue, errors);
    // Read as the asset system reads them at its start, all together: names must not repeat.
    (void)AssetLoader(storage, types).ReadShaders(catalogue, errors);
    SceneObject& holder = scratch.CreateObject("Content validation");
    // Must happen before the first build, so that everything is created under an inactive parent.
    holder.SetActive(false);
    for (const CatalogueEntry& entry : catalogue.Entries())
    {
        if (entry.Kind == EAssetKind::Shader)
        {
            // Shaders were already read together above.
            continue;
        }
        const std::optional<Content::ResolvedAsset> asset = validation.Load(entry);
        const Content::ContentDocument* document = asset ? DocumentOf(*asset, types.Registry()) : nullptr;
        if (document != nullptr)
        {
            // Build errors go to a list of their own, so that repeats can be dropped before they
            // join the main one.
            std::vector<Content::ContentError> found;
            const Content::BuiltContent built =
                Content::ContentBuilder::Build(*document, nullptr, &holder, found);
            // Discarded before the next entry, so builds do not pile up under the holder.
            Content::ContentBuilder::Discard(built);
            // A nested template's errors come again with every file that builds it: each is
            // reported once, at the template.
            for (Content::ContentError& error : found)
            {
                if (std::find(errors.begin(), errors.end(), error) == errors.end())
                {
                    errors.push_back(std::move(error));
                }
            }
        }
    }
    scratch.Destroy(holder);
    return errors;
}

}  // namespace Engine::Assets
