#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetSystem.h"
#include "engine/content/ContentModel.h"
#include "engine/core/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/localization/Locale.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/assets/AssetHandle.h"
#include "framework/audio/PlaylistAsset.h"
#include "framework/core/CoreObject.h"
#include "framework/logging/Log.h"
#include "game/common/LevelReferences.h"
#include "game/data/DataObjects.h"
#include "game/data/RemoteSettingsService.h"
#include "game/level/EResourceType.h"
#include "game/scenes/RuntimeResourceAssets.h"

namespace Quorvane::Services
{

// The one place that knows where the game's on-demand art and data live below "Assets/Game/":
// callers ask for an asset by what it is and get an owning handle on a fresh load, or none when
// the load failed (logged at Error). The caller owns the handle and disposes it when the asset is
// no longer shown; the service keeps no cache and no handles, so every call loads again and the
// asset system's counting unloads the asset with its last handle.
//
// Addresses are only looked up exactly in the asset catalogue, so a name taken from remote data
// (a location, a shop icon, an event or offer path) that is not a catalogued address is simply not
// found. Every load takes a cancellation token: a cancelled wait reaches the caller as
// OperationCanceledException and logs nothing. A root-scope singleton; the asset system and the
// remote-data service outlive it. Main thread only.
class RuntimeResourcesService final : public Core::CoreObject
{
public:
    template <class T>
    using Handle = std::shared_ptr<Core::DisposableResourceHandle<T>>;
    using SpriteHandle = Handle<Engine::Sprite>;
    using Token = Engine::CancellationToken;

    using Dependencies = Engine::DI::Deps<Engine::Assets::AssetSystem, RemoteSettings::RemoteSettingsService>;

    // A singleton of the root scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    RuntimeResourcesService(std::shared_ptr<Engine::Assets::AssetSystem> assets,
                            std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService);

    // Icons by the name of what they show; "DEFAULT/" is dropped and the name lower-cased.
    Engine::Task<SpriteHandle> LoadItemIcon(std::string_view item, Token token);
    Engine::Task<SpriteHandle> LoadItemIcon(DataObjects::FromBalancy::ItemType itemType, Token token);
    Engine::Task<SpriteHandle> LoadResourceIcon(EResourceType resourceType, Token token);
    Engine::Task<SpriteHandle> LoadEventIcon(std::string_view ev, Token token);
    Engine::Task<SpriteHandle> LoadTapIcon(std::string_view item, Token token);
    Engine::Task<SpriteHandle> LoadResourceTapIcon(EResourceType resourceType, Token token);
    Engine::Task<SpriteHandle> LoadBoosterIcon(DataObjects::FromBalancy::BoosterType boosterType,
                                               Token token);
    Engine::Task<SpriteHandle> LoadLanguageIcon(const Engine::Localization::Locale& locale, Token token);
    // These keep the case of their argument, as the data names the files.
    Engine::Task<SpriteHandle> LoadShopIcon(std::string_view icon, Token token);
    Engine::Task<SpriteHandle> LoadTutorialIcon(std::string_view icon, Token token);
    Engine::Task<SpriteHandle> LoadDialogueIcon(std::string_view icon, Token token);
    Engine::Task<SpriteHandle> LoadLocationIcon(std::string_view location, Token token);

    Engine::Task<Handle<Core::DataAssets::GoalsInfoAsset>> LoadGoalsInfo(const Common::LevelReference& level,
                                                                         Token token);

    // The playlists of a level lie in the folder of its scene: `level` is the scene number.
    static std::string GetLevelPlaylistLocation(std::string_view location, std::int32_t level);
    static std::string GetLevelAmbientPlaylistLocation(std::string_view location, std::int32_t level);
    Engine::Task<Handle<Core::DataAssets::PlaylistAsset>> LoadPlaylistAssetForLevel(std::string_view location,
                                                                                    std::int32_t level,
                                                                                    Token token);
    Engine::Task<Handle<Core::DataAssets::PlaylistAsset>> LoadPlaylistAsset(std::string_view location,
                                                                            Token token);
    Engine::Task<Handle<Core::DataAssets::AmbientPlaylistAsset>> LoadAmbientPlaylistAssetForLevel(
        std::string_view location, std::int32_t level, Token token);
    Engine::Task<Handle<Core::DataAssets::AmbientPlaylistAsset>> LoadAmbientPlaylistAsset(
        std::string_view location, Token token);
    Engine::Task<Handle<Core::DataAssets::PlaylistAsset>> LoadMapPlaylist(Token token);
    Engine::Task<Handle<Core::DataAssets::MetaLevelMapAsset>> LoadMetaLevelMapAsset(Token token);

    // Window templates and art of events and offers; `path` is relative to their folders.
    Engine::Task<Handle<Engine::Content::Template>> LoadEventTemplate(std::string_view path, Token token);
    Engine::Task<Handle<Engine::Content::Template>> LoadOfferTemplate(std::string_view path, Token token);
    Engine::Task<SpriteHandle> LoadEventSprite(std::string_view path, Token token);
    // The skin folder of an offer is its id lower-cased.
    Engine::Task<SpriteHandle> LoadOfferIcon(std::string_view offer, Token token);
    Engine::Task<SpriteHandle> LoadOfferImage(std::string_view offer, Token token);

    // Awaits the first level list of `location` in the remote data. Fails with
    // InvalidOperationException when there is none.
    Engine::Task<Core::DataAssets::LevelMapAsset> LoadLevelMapAsset(std::string location, Token token);
    // Awaits the location list of the remote data. Fails with InvalidOperationException when
    // there is none.
    Engine::Task<Core::DataAssets::LocationMapAsset> LoadLocationMapAsset(Token token);
    // Whether the catalogue knows `address` (of any type); nothing is loaded.
    Engine::Task<bool> IsLocationExists(std::string address, Token token);

    // The asset of type T at exactly `path`: a handle over the finished load, or none (the failure
    // logged at Error with the address). A cancelled token releases the load and cancels the wait.
    template <class T>
    Engine::Task<Handle<T>> Load(std::string path, Token token)
    {
        return LoadFrom<T>(*_assets, std::move(path), std::move(token));
    }

private:
    template <class T>
    static Engine::Task<Handle<T>> LoadFrom(Engine::Assets::AssetSystem& assets, std::string path,
                                            Token token)
    {
        Engine::Assets::AssetOperation<T> load = assets.LoadAssetAsync<T>(path);
        std::exception_ptr failure;
        try
        {
            // The registration ends before `load` does, so it may point at it.
            const auto registration = token.Register(
                [&load]
                {
                    if (load.IsValid() && !load.IsDone())
                    {
                        load.Release();
                    }
                });
            do
            {
                co_await load.WaitAsync();
            } while (load.Status() == Engine::Assets::EOperationStatus::None);
        }
        catch (const Engine::OperationCanceledException&)
        {
            throw;
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        if (failure != nullptr)
        {
            LogFailure(path, failure);
            co_return nullptr;
        }
        co_return std::make_shared<Core::AssetHandle<T>>(std::move(load));
    }

    static void LogFailure(const std::string& path, const std::exception_ptr& failure);

    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    std::shared_ptr<RemoteSettings::RemoteSettingsService> _remoteSettingsService;
};

}  // namespace Quorvane::Services
