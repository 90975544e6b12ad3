#pragma once

#include <string>

#include "engine/localization/IStringTableLoader.h"

namespace Engine::Assets
{
class AssetSystem;
}

namespace Engine::Localization
{

// Reads the locale files from the game's content: every string-table asset carrying `label`
// ("Locale" by default), in catalogue order. The asset system must be initialised and must outlive
// the load; each file is released as soon as its text is copied.
class ContentStringTableLoader final : public IStringTableLoader
{
public:
    explicit ContentStringTableLoader(Assets::AssetSystem& assets, std::string label = "Locale");

    Task<std::vector<LocaleSource>> LoadLocaleSources(const CancellationToken& token) override;

private:
    Assets::AssetSystem& _assets;
    std::string _label;
};

}  // namespace Engine::Localization
