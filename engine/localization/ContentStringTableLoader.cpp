/*
 * Gathers the locale texts from the asset catalogue: it requests every labelled string table
 * first, then awaits the loads one by one in the same order.
 */
#include "engine/localization/ContentStringTableLoader.h"

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"

namespace Engine::Localization
{

ContentStringTableLoader::ContentStringTableLoader(Assets::AssetSystem& assets, std::string label)
    : _assets(assets)
    , _label(std::move(label))
{
}

Task<std::vector<LocaleSource>> ContentStringTableLoader::LoadLocaleSources(const CancellationToken& token)
{
    std::vector<Assets::AssetOperation<Assets::TextAsset>> loads;
    for (const Assets::CatalogueEntry* entry : _assets.Catalogue().WithLabel(_label))
    {
        // The label alone does not decide; assets of another kind that carry it are passed over.
        if (entry->Kind == Assets::EAssetKind::StringTable)
        {
            loads.push_back(_assets.LoadAssetAsync<Assets::TextAsset>(entry->Address));
        }
    }

    // A file that cannot be read costs its own locale only.
    std::vector<LocaleSource> sources;
    for (auto& load : loads)
    {
        std::shared_ptr<const Assets::TextAsset> text;
        try
        {
            text = co_await load;
        }
        catch (const Assets::AssetException& error)
        {
            Log::Error(std::string("String table file could not be loaded: ") + error.what());
        }
        // Checked after each await and outside the try block, so cancellation ends the whole task
        // instead of being logged as a failed file.
        token.ThrowIfCancellationRequested();
        if (text != nullptr)
        {
            // Name and text are copied here, ahead of the Release below.
            sources.push_back({text->Address, text->Text});
        }
        load.Release();
    }
    co_return sources;
}

}  // namespace Engine::Localization
