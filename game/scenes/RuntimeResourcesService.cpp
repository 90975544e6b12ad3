/*
 * Builds asset addresses from names, enum values and scene numbers and hands them to the templated
 * Load, which does the loading and the failure logging. Item and resource enums are turned into
 * text and go through the text versions, so the folder and naming rule of such an icon stand in
 * one place. The functions that return handles are plain functions, not coroutines: the address is
 * complete before they return, so a string view has to live only for the call. The level and
 * location maps take another path: they await a row of the remote data, copy it into a plain
 * record and throw when there is no row.
 */
#include "game/scenes/RuntimeResourcesService.h"

#include <algorithm>
#include <utility>

namespace Quorvane::Services
{

namespace
{

using namespace Core::DataAssets;
using DataObjects::FromBalancy::BoosterType;
using DataObjects::FromBalancy::ItemType;

// The folders end in a slash and the endings start with their dot, because Join puts nothing
// between its parts.
constexpr std::string_view Game = "Assets/Game/";
constexpr std::string_view Packs = "Assets/Game/Packs/RuntimeResources/";
constexpr std::string_view Levels = "Assets/Game/Levels/";
// The engine's endings of data assets and templates (see the asset catalogue).
constexpr std::string_view DataAssetEnding = ".asset";
constexpr std::string_view TemplateEnding = ".template";

// Invariant lower case: only ASCII letters change, whatever the locale of the device.
std::string ToLower(std::string_view text)
{
    // The bytes of a non-ASCII UTF-8 character all lie outside A to Z, so such text passes through
    // whole. Addresses are matched exactly, so a result that varied with the locale would miss
    // files on some devices.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// Every "DEFAULT/" (upper case, exactly so) removed, then lower-cased.
std::string IconName(std::string_view text)
{
    // The search has to come before the lower-casing, as it matches upper case only. For
    // "DEFAULT/Coin" the match is at 0, nothing is kept, from becomes 8 and the tail gives "coin".
    // For "A/DEFAULT/B" the match at 2 keeps "A/", from becomes 10 and the result is "a/b".
    constexpr std::string_view prefix = "DEFAULT/";
    std::string kept;
    std::size_t from = 0;
    // A single pass over the original text: a prefix that forms only when the kept pieces meet is
    // not removed, so "DEFDEFAULT/AULT/" gives "default/".
    for (std::size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, from))
    {
        kept.append(text.substr(from, at - from));
        from = at + prefix.size();
    }
    // With no prefix found, from is still 0 and the whole text is kept. After a prefix at the very
    // end, from equals the length, for which substr gives an empty tail and does not throw.
    kept.append(text.substr(from));
    return ToLower(kept);
}

// Copies the parts into a string of its own. Callers pass views of temporaries, such as the
// results of IconName and std::to_string, which live until the end of the full expression and so
// outlast the copying.
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
    {
        text.append(part);
    }
    return text;
}

}  // namespace

void RuntimeResourcesService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<RuntimeResourcesService>().AsSelf();
}

RuntimeResourcesService::RuntimeResourcesService(
    std::shared_ptr<Engine::Assets::AssetSystem> assets,
    std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService)
    : _assets(std::move(assets))
    , _remoteSettingsService(std::move(remoteSettingsService))
{
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadItemIcon(
    std::string_view item, Token token)
{
    return Load<Engine::Sprite>(Join({Packs, "ItemIcons/", IconName(item), ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadItemIcon(ItemType itemType,
                                                                                          Token token)
{
    // The text version has built its address by the time it returns, so a temporary from ToString
    // can serve as the view.
    return LoadItemIcon(DataObjects::FromBalancy::ToString(itemType), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadResourceIcon(
    EResourceType resourceType, Token token)
{
    return LoadItemIcon(ToString(resourceType), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadEventIcon(
    std::string_view ev, Token token)
{
    return Load<Engine::Sprite>(Join({Packs, "EventIcons/", IconName(ev), ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadTapIcon(
    std::string_view item, Token token)
{
    return Load<Engine::Sprite>(Join({Packs, "Tap/", IconName(item), ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadResourceTapIcon(
    EResourceType resourceType, Token token)
{
    return LoadTapIcon(ToString(resourceType), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadBoosterIcon(
    BoosterType boosterType, Token token)
{
    // Goes through ToLower and not IconName, so a "DEFAULT/" in the name would stay in the address
    // as "default/".
    return Load<Engine::Sprite>(
        Join({Packs, "Boosters/", ToLower(DataObjects::FromBalancy::ToString(boosterType)), ".png"}),
        std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadLanguageIcon(
    const Engine::Localization::Locale& locale, Token token)
{
    // The code "pt-BR" gives "Flags/pt-br.png" below the packs folder.
    return Load<Engine::Sprite>(Join({Packs, "Flags/", ToLower(locale.Code), ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadShopIcon(
    std::string_view icon, Token token)
{
    return Load<Engine::Sprite>(Join({Packs, "ShopIcons/", icon, ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadTutorialIcon(
    std::string_view icon, Token token)
{
    return Load<Engine::Sprite>(Join({Packs, "TutorialIcons/", icon, ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadDialogueIcon(
    std::string_view icon, Token token)
{
    return Load<Engine::Sprite>(Join({Packs, "DialogueIcons/", icon, ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadLocationIcon(
    std::string_view location, Token token)
{
    // Covers lie in the level folder of the location, not among the packs: "farm" gives
    // "Assets/Game/Levels/farm/cover.png".
    return Load<Engine::Sprite>(Join({Levels, location, "/cover.png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<GoalsInfoAsset>> RuntimeResourcesService::LoadGoalsInfo(
    const Common::LevelReference& level, Token token)
{
    // The scene number names both the folder and the file: location "farm" with scene 12 gives
    // "Assets/Game/Levels/farm/12/12.goals.asset". The running level number must not be used here,
    // since it changes with the remote order while the files stay where they are.
    const std::string scene = std::to_string(level.SceneNumber);
    return Load<GoalsInfoAsset>(
        Join({Levels, level.Location, "/", scene, "/", scene, ".goals", DataAssetEnding}), std::move(token));
}

std::string RuntimeResourcesService::GetLevelPlaylistLocation(std::string_view location, std::int32_t level)
{
    // LoadPlaylistAssetForLevel takes its address from here, so what a caller gets without loading
    // is the address the load uses. "farm" and 7 give
    // "Assets/Game/Levels/farm/7/PlaylistAsset.asset".
    return Join({Levels, location, "/", std::to_string(level), "/PlaylistAsset", DataAssetEnding});
}

std::string RuntimeResourcesService::GetLevelAmbientPlaylistLocation(std::string_view location,
                                                                     std::int32_t level)
{
    return Join({Levels, location, "/", std::to_string(level), "/AmbientPlaylistAsset", DataAssetEnding});
}

Engine::Task<RuntimeResourcesService::Handle<PlaylistAsset>>
RuntimeResourcesService::LoadPlaylistAssetForLevel(std::string_view location, std::int32_t level, Token token)
{
    return Load<PlaylistAsset>(GetLevelPlaylistLocation(location, level), std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<PlaylistAsset>> RuntimeResourcesService::LoadPlaylistAsset(
    std::string_view location, Token token)
{
    // The playlist of a whole location has the same file name as those of its levels but lies one
    // folder higher, with no scene number in the address.
    return Load<PlaylistAsset>(Join({Levels, location, "/PlaylistAsset", DataAssetEnding}), std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<AmbientPlaylistAsset>>
RuntimeResourcesService::LoadAmbientPlaylistAssetForLevel(std::string_view location, std::int32_t level,
                                                          Token token)
{
    return Load<AmbientPlaylistAsset>(GetLevelAmbientPlaylistLocation(location, level), std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<AmbientPlaylistAsset>>
RuntimeResourcesService::LoadAmbientPlaylistAsset(std::string_view location, Token token)
{
    return Load<AmbientPlaylistAsset>(Join({Levels, location, "/AmbientPlaylistAsset", DataAssetEnding}),
                                      std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<PlaylistAsset>> RuntimeResourcesService::LoadMapPlaylist(
    Token token)
{
    return Load<PlaylistAsset>(Join({Levels, "MenuPlaylistAsset", DataAssetEnding}), std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<MetaLevelMapAsset>>
RuntimeResourcesService::LoadMetaLevelMapAsset(Token token)
{
    return Load<MetaLevelMapAsset>(Join({Game, "MetaLevels/MetaLevelMapAsset", DataAssetEnding}),
                                   std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<Engine::Content::Template>>
RuntimeResourcesService::LoadEventTemplate(std::string_view path, Token token)
{
    // Templates and sprites of events share one folder and differ only in the ending, so the same
    // path can name a template here and an image in LoadEventSprite.
    return Load<Engine::Content::Template>(Join({Game, "Events/", path, TemplateEnding}), std::move(token));
}

Engine::Task<RuntimeResourcesService::Handle<Engine::Content::Template>>
RuntimeResourcesService::LoadOfferTemplate(std::string_view path, Token token)
{
    return Load<Engine::Content::Template>(Join({Game, "Offers/", path, TemplateEnding}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadEventSprite(
    std::string_view path, Token token)
{
    return Load<Engine::Sprite>(Join({Game, "Events/", path, ".png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadOfferIcon(
    std::string_view offer, Token token)
{
    // Only the skin folder is lower-cased; LoadOfferTemplate uses its path as given, so the two
    // are not interchangeable in case.
    return Load<Engine::Sprite>(Join({Game, "Offers/Skins/", ToLower(offer), "/icon.png"}), std::move(token));
}

Engine::Task<RuntimeResourcesService::SpriteHandle> RuntimeResourcesService::LoadOfferImage(
    std::string_view offer, Token token)
{
    return Load<Engine::Sprite>(Join({Game, "Offers/Skins/", ToLower(offer), "/cover.png"}),
                                std::move(token));
}

Engine::Task<LevelMapAsset> RuntimeResourcesService::LoadLevelMapAsset(std::string location, Token token)
{
    using DataObjects::FromBalancy::LevelLists;
    // The predicate refers to location, which is a by-value parameter and so lives in the
    // coroutine frame across the wait. It is moved into the result only after the wait, as an
    // earlier move would leave the predicate comparing against a moved-from string.
    const auto row = co_await _remoteSettingsService->Get<LevelLists>(
        [&location](const LevelLists& list) { return list.Location == location; }, token);
    if (row == nullptr)
    {
        throw Engine::InvalidOperationException("The remote data has no level list of the location");
    }
    LevelMapAsset levels;
    levels.Location = std::move(location);
    // Copied, so the result does not depend on the row afterwards. The start index is still 0
    // here; whoever orders the map has to set it.
    levels.Levels = row->List;
    co_return levels;
}

Engine::Task<LocationMapAsset> RuntimeResourcesService::LoadLocationMapAsset(Token token)
{
    const auto row = co_await _remoteSettingsService->Get<DataObjects::FromBalancy::LocationsList>(token);
    if (row == nullptr)
    {
        throw Engine::InvalidOperationException("The remote data has no location list");
    }
    LocationMapAsset map;
    // Map order is the order of the row. Repeated locations are kept, and an empty list gives an
    // empty map, not a failure.
    for (const std::string& location : row->Locations)
    {
        map.MapReferences.push_back(Common::MapReference::From(location));
    }
    co_return map;
}

Engine::Task<bool> RuntimeResourcesService::IsLocationExists(std::string address, Token token)
{
    // Inside a coroutine this throw becomes the failure of the task, and the catalogue is not
    // asked.
    token.ThrowIfCancellationRequested();
    co_return _assets->Exists(address) > 0;
}

void RuntimeResourcesService::LogFailure(const std::string& path, const std::exception_ptr& failure)
{
    // An exception_ptr cannot be inspected directly, so it is thrown again to reach its message.
    // The last handler takes whatever does not derive from std::exception; without it such a
    // failure would escape to the awaiting caller, who expects an empty handle. LoadFrom passes
    // cancellation on before it gets here, so that is not logged.
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        Logging::Log::Error("Loading the asset at " + path + " failed: " + error.what());
    }
    catch (...)
    {
        Logging::Log::Error("Loading the asset at " + path + " failed with an unknown error");
    }
}

}  // namespace Quorvane::Services
