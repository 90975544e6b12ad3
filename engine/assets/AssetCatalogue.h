#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentStorage.h"
#include "engine/content/ContentError.h"
#include "engine/data/TypeInfo.h"
#include "engine/math/Vector2.h"

namespace Engine::Assets
{

// The kinds of assets, each told by the ending of its address.
enum class EAssetKind
{
    Scene,        // ".scene"     a scene file (see ContentParser)
    Template,     // ".template"  a template file
    DataAsset,    // ".asset"     a JSON record of a registered type, named by its "$type"
    Sprite,       // ".png"       an image
    AudioClip,    // ".wav"       a sound
    StringTable,  // ".strings"   a locale's string tables, loaded as a TextAsset
    JsonText,     // ".json"      a JSON text read by game code (settings data), loaded as a TextAsset
    Material,     // ".mat"       a material: its shader's name and property values (see ReadMaterial)
    Shader,       // ".shader"    a shader's name and declared properties (see ReadShader)
};

const char* ToString(EAssetKind kind);
// The kind an address's ending names; empty for any other ending.
std::optional<EAssetKind> KindOfAddress(std::string_view address);

// One asset of the catalogue.
struct CatalogueEntry
{
    // The file's path relative to the content folder with its ending, "/"-separated: the key
    // under which the content storage listed it.
    std::string Address;
    EAssetKind Kind = EAssetKind::DataAsset;
    // In the order the catalogue file lists them.
    std::vector<std::string> Labels;
    // Sprites only: the pivot, normalised within the image ((0.5, 0.5) is the centre).
    Vector2 Pivot{0.5f, 0.5f};
};

// The assets of the content folder: every file whose ending names a kind is an asset whose
// address is its path, and the catalogue file beside them adds labels and sprite pivots:
//
//   {
//     "labels": {"Preload": ["Data/", "Icons/coin.png"], "Locale": ["Locale/"]},
//     "pivots": {"Icons/marker.png": [0.5, 0]}
//   }
//
// A label entry is an address, or a folder ending in "/" that gives the label to every asset
// under it. Addresses are looked up exactly, as whole keys, and never turned into file paths;
// anything that is not a catalogued address (a path with "..", an absolute path, a name from a
// server) is simply not found. Immutable once built.
class AssetCatalogue
{
public:
    // The key of the catalogue file itself; it is no asset.
    static constexpr std::string_view FileName = "catalogue.json";

    AssetCatalogue() = default;

    // Lists `storage` and reads its catalogue file (none means no labels and no pivots). Every
    // error of the catalogue file is appended to `errors`: a label entry or pivot that matches no
    // asset, a pivot of an asset that is not a sprite, a malformed member.
    static AssetCatalogue Build(IContentStorage& storage, std::vector<Content::ContentError>& errors);

    // The asset at exactly `address`; null for anything else.
    const CatalogueEntry* Find(std::string_view address) const;
    bool HasLabel(std::string_view label) const;
    // The assets carrying `label`, by address.
    std::vector<const CatalogueEntry*> WithLabel(std::string_view label) const;
    // Every asset, by address.
    const std::vector<CatalogueEntry>& Entries() const { return _entries; }

private:
    void AddLabel(std::size_t entry, const std::string& label);
    void ReadLabels(const Data::Json& labels, std::vector<Content::ContentError>& errors);
    void ReadPivots(const Data::Json& pivots, std::vector<Content::ContentError>& errors);

    std::vector<CatalogueEntry> _entries;
    std::map<std::string, std::size_t, std::less<>> _byAddress;
    std::map<std::string, std::vector<std::size_t>, std::less<>> _byLabel;
};

}  // namespace Engine::Assets
