#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentModel.h"
#include "engine/content/ContentParser.h"
#include "engine/render/Shader.h"

namespace Engine::Assets
{

// A file read and checked, waiting for the assets it depends on.
struct PreparedAsset
{
    // The assets the file refers to: nested templates and {"$asset": ...} references.
    std::vector<Content::ContentDependency> Dependencies;
    // Scenes and templates.
    std::optional<Content::ParsedContent> Content;
    // Data assets: the record, with qualified type names.
    Data::Json Record;
    // Kinds without dependencies are finished at once.
    Content::ResolvedAsset Ready;
};

// Turns catalogue entries into assets, synchronously, in two steps: Prepare reads the file and
// lists what it depends on; once those are loaded, Finish makes the asset. The asset system runs
// the steps over frames, the content validator straight through. Errors are appended with their
// file and path; an asset with errors is not loaded.
class AssetLoader
{
public:
    // Both must outlive the loader.
    AssetLoader(IContentStorage& storage, const Content::ComponentTypes& types)
        : _storage(storage)
        , _types(types)
    {
    }

    PreparedAsset Prepare(const CatalogueEntry& entry, std::vector<Content::ContentError>& errors) const;
    // `dependencies` holds every asset that Prepare listed.
    Content::ResolvedAsset Finish(const CatalogueEntry& entry, PreparedAsset prepared,
                                  Content::AssetTable dependencies,
                                  std::vector<Content::ContentError>& errors) const;

    // The shaders of every ".shader" file of `catalogue`, in address order. A file with errors, and
    // a shader whose name an earlier file took, is left out with its errors appended.
    std::vector<std::shared_ptr<const Shader>> ReadShaders(const AssetCatalogue& catalogue,
                                                           std::vector<Content::ContentError>& errors) const;

    const Content::ComponentTypes& Types() const { return _types; }

private:
    Content::ResolvedAsset FinishDataAsset(const CatalogueEntry& entry, const Data::Json& record,
                                           const Content::AssetTable& dependencies,
                                           std::vector<Content::ContentError>& errors) const;

    IContentStorage& _storage;
    const Content::ComponentTypes& _types;
};

}  // namespace Engine::Assets
