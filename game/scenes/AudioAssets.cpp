/*
 * Describes the sound records to the type registry, pairing each type and member with a name given
 * as a string. The strings are independent of the C++ identifiers: renaming a member leaves its
 * registered name alone, while changing a string changes the name content has to use. Records held
 * by others, such as the sounds of a playlist or the settings of an asset, are registered just
 * before their holder.
 */
#include "game/scenes/AudioAssets.h"

#include "engine/content/References.h"
#include "framework/audio/PlaylistAsset.h"

namespace Quorvane::Core::DataAssets
{

void RegisterAudioAssetTypes(Engine::Data::TypeRegistry& registry)
{
    registry.Register<PlaylistAsset>("Core.DataAssets.PlaylistAsset").Field("Tracks", &PlaylistAsset::Tracks);

    registry.Register<AmbientSound>("Core.DataAssets.AmbientSound")
        .Field("Clip", &AmbientSound::Clip)
        .Field("Volume", &AmbientSound::Volume);
    registry.Register<AmbientPlaylistAsset>("Core.DataAssets.AmbientPlaylistAsset")
        .Field("MinDelay", &AmbientPlaylistAsset::MinDelay)
        .Field("MaxDelay", &AmbientPlaylistAsset::MaxDelay)
        .Field("Volume", &AmbientPlaylistAsset::Volume)
        .Field("Sounds", &AmbientPlaylistAsset::Sounds);

    using UISettings = Quorvane::Services::UIAudioService::Settings;
    // This Settings and the level one below are different types with the same short name, so the
    // registered name includes the service to keep them apart.
    registry.Register<UISettings>("Services.UIAudioService.Settings")
        .Field("Click", &UISettings::Click)
        .Field("CollectItem", &UISettings::CollectItem);
    registry.Register<CommonUIAudioSettingsAsset>("Core.DataAssets.CommonUIAudioSettingsAsset")
        .Field("Settings", &CommonUIAudioSettingsAsset::Settings);

    using LevelSettings = Quorvane::Services::CoreGameAudioService::Settings;
    // Fields are listed by hand: a clip added to the Settings struct is not registered until it
    // gets a line here.
    registry.Register<LevelSettings>("Services.CoreGameAudioService.Settings")
        .Field("TaskAssign", &LevelSettings::TaskAssign)
        .Field("TaskCancel", &LevelSettings::TaskCancel)
        .Field("TaskAssignFailed", &LevelSettings::TaskAssignFailed)
        .Field("Victory", &LevelSettings::Victory)
        .Field("ResourceCollected", &LevelSettings::ResourceCollected)
        .Field("GoalCompleted", &LevelSettings::GoalCompleted)
        .Field("TimeOver", &LevelSettings::TimeOver)
        .Field("StarLost", &LevelSettings::StarLost)
        .Field("RedTime", &LevelSettings::RedTime)
        .Field("VictoryStarAppear", &LevelSettings::VictoryStarAppear)
        .Field("VictoryStarDown", &LevelSettings::VictoryStarDown);
    registry.Register<CoreGameAudioSettingsAsset>("Core.DataAssets.CoreGameAudioSettingsAsset")
        .Field("Settings", &CoreGameAudioSettingsAsset::Settings);
}

}  // namespace Quorvane::Core::DataAssets
