/*
 * Gathers the type registrations of the engine, the settings and the game's modules into one call.
 * Plain records go to the type registry and components go to `types` itself, which is why the
 * functions called take two different arguments. A module with a new group of types gets its
 * registration function called from here.
 */
#include "game/scopes/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/content/ComponentTypes.h"
#include "game/data/DataTypes.h"
#include "game/data/RuntimeProjectSettings.h"
#include "game/dev-tools/DevToolsTypes.h"
#include "game/entities/EntitiesTypes.h"
#include "game/level/LevelTypes.h"
#include "game/save/SaveObject.h"
#include "game/scenes/RuntimeResourceAssets.h"
#include "game/scopes/ScopeTypes.h"
#include "game/start-up/GameLoader.h"
#include "game/ui/common/WidgetTypes.h"
#include "game/ui/common/document/DocumentTypes.h"
#include "game/ui/level/LevelInterfaceTypes.h"
#include "game/ui/root/LoaderWindow.h"
#include "game/ui/root/WindowTypes.h"
#include "remote-settings/SettingsRecords.h"

namespace Quorvane
{

void RegisterGameTypes(Engine::Content::ComponentTypes& types)
{
    Engine::RegisterEngineTypes(types);
    // Held by reference, so that the records registered through it land in the registry behind
    // `types` and not in a copy.
    Engine::Data::TypeRegistry& registry = types.Registry();
    RemoteSettings::RegisterRemoteSettingsTypes(registry);
    DataObjects::RegisterDataTypes(registry);
    Settings::RegisterProjectSettingsTypes(registry);
    Common::RegisterSaveTypes(registry);
    Core::DataAssets::RegisterRuntimeResourceTypes(registry);
    Scopes::RegisterScopeTypes(types);
    UI::Common::RegisterWidgetTypes(types);
    UI::RegisterWindowTypes(types);
    UI::CoreGame::RegisterLevelInterfaceTypes(types);
    UI::RegisterDevToolsTypes(types);
    Entities::RegisterEntitiesTypes(types);
    Services::RegisterLevelTypes(types);
    UI::Common::RegisterDocumentTypes(types);
    Services::RegisterLoaderTypes(types);
    UI::RegisterLoaderWindowTypes(types);
}

}  // namespace Quorvane
