/*
 * Turns a storage listing into sorted entries, then applies labels and pivots from the catalogue
 * file to them. Both lookup maps hold positions in the entry vector instead of pointers, so they
 * survive its growth and a move of the catalogue, but the entries must not be reordered once
 * indexed. Problems in the catalogue file are collected while reading goes on, so one bad member
 * does not cost the others their effect.
 */
#include "engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/content/ContentParser.h"

namespace Engine::Assets
{

namespace
{

// No ending here is the tail of another, so the order does not affect which kind is found.
constexpr std::array<std::pair<std::string_view, EAssetKind>, 9> Endings = {{
    {".scene", EAssetKind::Scene},
    {".template", EAssetKind::Template},
    {".asset", EAssetKind::DataAsset},
    {".png", EAssetKind::Sprite},
    {".wav", EAssetKind::AudioClip},
    {".strings", EAssetKind::StringTable},
    {".json", EAssetKind::JsonText},
    {".mat", EAssetKind::Material},
    {".shader", EAssetKind::Shader},
}};

// The path locates the problem inside the JSON, as in "labels.Preload[1]"; it is empty when the
// document as a whole is at fault.
Content::ContentError CatalogueError(std::string path, std::string message)
{
    return {std::string(AssetCatalogue::FileName), std::move(path), std::move(message)};
}

}  // namespace

const char* ToString(EAssetKind kind)
{
    switch (kind)
    {
        case EAssetKind::Scene:
            return "scene";
        case EAssetKind::Template:
            return "template";
        case EAssetKind::DataAsset:
            return "data asset";
        case EAssetKind::Sprite:
            return "sprite";
        case EAssetKind::AudioClip:
            return "audio clip";
        case EAssetKind::StringTable:
            return "string table";
        case EAssetKind::JsonText:
            return "JSON text";
        case EAssetKind::Material:
            return "material";
        case EAssetKind::Shader:
            return "shader";
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return "asset";
}

std::optional<EAssetKind> KindOfAddress(std::string_view address)
{
    for (const auto& [ending, kind] : Endings)
    {
        // The strict size test refuses a bare ".png" with nothing before it. The comparison is
        // case-sensitive: "coin.png" is a sprite, "coin.PNG" has no kind.
        if (address.size() > ending.size() && address.ends_with(ending))
        {
            return kind;
        }
    }
    return std::nullopt;
}

AssetCatalogue AssetCatalogue::Build(IContentStorage& storage, std::vector<Content::ContentError>& errors)
{
    AssetCatalogue catalogue;
    std::vector<std::string> files = storage.ListFiles();
    // Sorting makes entry positions follow address order, which AddLabel and WithLabel depend on.
    std::sort(files.begin(), files.end());
    bool hasCatalogueFile = false;
    for (std::string& file : files)
    {
        // Tested before the kind, because the name ends in ".json" and would otherwise be
        // catalogued as a JSON text.
        if (file == FileName)
        {
            hasCatalogueFile = true;
        }
        else if (const std::optional<EAssetKind> kind = KindOfAddress(file))
        {
            // The map copies the address and takes the current size as its position, so this must
            // come before the entry is added and the string moved away.
            catalogue._byAddress.emplace(file, catalogue._entries.size());
            catalogue._entries.push_back({std::move(file), *kind, {}, {0.5f, 0.5f}});
        }
    }
    if (!hasCatalogueFile)
    {
        return catalogue;
    }
    const std::optional<std::string> text = storage.ReadFile(std::string(FileName));
    // Preset for the case where the read gives no text and the parser is not called.
    std::string parseError = "The file cannot be read";
    const std::optional<Data::Json> json =
        text ? Content::ContentParser::ParseJson(*text, parseError) : std::nullopt;
    if (!json || !json->is_object())
    {
        errors.push_back(CatalogueError("", json ? "The catalogue holds a JSON object" : parseError));
        // The entries found so far are still returned, with no labels and centred pivots.
        return catalogue;
    }
    for (const auto& [key, value] : json->items())
    {
        if (key == "labels")
        {
            catalogue.ReadLabels(value, errors);
        }
        else if (key == "pivots")
        {
            catalogue.ReadPivots(value, errors);
        }
        else
        {
            errors.push_back(CatalogueError(key, "Unknown member '" + key + "' of the catalogue"));
        }
    }
    return catalogue;
}

void AssetCatalogue::AddLabel(std::size_t entry, const std::string& label)
{
    std::vector<std::string>& labels = _entries[entry].Labels;
    // Keeps both directions free of duplicates: a label listing "Icons/" and "Icons/coin.png"
    // reaches the coin twice but is stored once.
    if (std::find(labels.begin(), labels.end(), label) == labels.end())
    {
        labels.push_back(label);
        std::vector<std::size_t>& carriers = _byLabel[label];
        // Members come in file order, so each is inserted at its sorted place: carriers 2 and 7
        // with entry 4 become 2, 4, 7.
        carriers.insert(std::upper_bound(carriers.begin(), carriers.end(), entry), entry);
    }
}

// A label is recorded through AddLabel alone, so one whose members all fail to match does not
// exist for HasLabel.
void AssetCatalogue::ReadLabels(const Data::Json& labels, std::vector<Content::ContentError>& errors)
{
    if (!labels.is_object())
    {
        errors.push_back(CatalogueError("labels", "Expected labels with their addresses"));
        return;
    }
    for (const auto& [label, members] : labels.items())
    {
        const std::string path = "labels." + label;
        if (!members.is_array())
        {
            errors.push_back(CatalogueError(path, "Expected an array of addresses and folders"));
            continue;
        }
        for (std::size_t i = 0; i < members.size(); ++i)
        {
            const std::string memberPath = path + "[" + std::to_string(i) + "]";
            if (!members[i].is_string())
            {
                errors.push_back(CatalogueError(memberPath, "Expected an address or a folder"));
                continue;
            }
            const std::string& member = members[i].get_ref<const std::string&>();
            bool matched = false;
            if (member.ends_with('/'))
            {
                for (std::size_t entry = 0; entry < _entries.size(); ++entry)
                {
                    // The trailing slash is part of the prefix: "Data/" takes in
                    // "Data/Sub/a.asset" but not "Database/a.asset".
                    if (_entries[entry].Address.starts_with(member))
                    {
                        AddLabel(entry, label);
                        matched = true;
                    }
                }
            }
            else if (const auto it = _byAddress.find(member); it != _byAddress.end())
            {
                AddLabel(it->second, label);
                matched = true;
            }
            // An asset that already had the label counts as matched, so overlapping members raise
            // no error.
            if (!matched)
            {
                errors.push_back(CatalogueError(memberPath, "No asset matches '" + member + "'"));
            }
        }
    }
}

void AssetCatalogue::ReadPivots(const Data::Json& pivots, std::vector<Content::ContentError>& errors)
{
    if (!pivots.is_object())
    {
        errors.push_back(CatalogueError("pivots", "Expected pivots by sprite address"));
        return;
    }
    for (const auto& [address, value] : pivots.items())
    {
        const std::string path = "pivots." + address;
        const auto it = _byAddress.find(address);
        // The missing address is tested first, since the end iterator has no entry to look up.
        if (it == _byAddress.end() || _entries[it->second].Kind != EAssetKind::Sprite)
        {
            errors.push_back(CatalogueError(path, "'" + address + "' is no sprite of the content"));
            continue;
        }
        // The size is checked before the elements are read. Whole numbers pass too, so [0.5, 0] is
        // accepted.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        {
            errors.push_back(CatalogueError(path, "Expected [x, y]"));
            continue;
        }
        _entries[it->second].Pivot = {value[0].get<float>(), value[1].get<float>()};
    }
}

// The map's transparent comparison takes the view without building a string. The pointer leads
// into this catalogue's vector and is valid no longer than it.
const CatalogueEntry* AssetCatalogue::Find(std::string_view address) const
{
    const auto it = _byAddress.find(address);
    return it == _byAddress.end() ? nullptr : &_entries[it->second];
}

bool AssetCatalogue::HasLabel(std::string_view label) const
{
    return _byLabel.find(label) != _byLabel.end();
}

// An unknown label gives an empty list. The stored positions ascend, so the result is in address
// order without another sort.
std::vector<const CatalogueEntry*> AssetCatalogue::WithLabel(std::string_view label) const
{
    std::vector<const CatalogueEntry*> found;
    if (const auto it = _byLabel.find(label); it != _byLabel.end())
    {
        for (const std::size_t entry : it->second)
        {
            found.push_back(&_entries[entry]);
        }
    }
    return found;
}

}  // namespace Engine::Assets
