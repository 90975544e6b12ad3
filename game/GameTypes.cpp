/*
 * Fills the type tables the game needs, in a single call. RegisterGameTypes hands the given
 * ComponentTypes, or the TypeRegistry obtained from it, to one registration function per module,
 * engine types first and the loader window's last. It keeps no state of its own; all results end
 * up in the caller's object.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/content/ComponentTypes.h"
#include "game/data/DataTypes.h"
#include "game/data/RuntimeProjectSettings.h"
#include "game/start-up/GameLoader.h"
#include "game/start-up/RuntimeResourceAssets.h"
#include "game/start-up/SaveObject.h"
#include "game/start-up/scopes/ScopeTypes.h"
#include "game/start-up/ui/LoaderWindow.h"
#include "game/start-up/ui/WidgetTypes.h"
#include "game/start-up/ui/WindowTypes.h"
#include "game/start-up/ui/document/DocumentTypes.h"
#include "remote-settings/SettingsRecords.h"

namespace Quorvane
{

void RegisterGameTypes(Engine::Content::ComponentTypes& types)
{
    Engine::RegisterEngineTypes(types);
    // Held by reference, so the data modules below add to the registry `types` itself works with,
    // not to a copy.
    Engine::Data::TypeRegistry& registry = types.Registry();
    RemoteSettings::RegisterRemoteSettingsTypes(registry);
    DataObjects::RegisterDataTypes(registry);
    Settings::RegisterProjectSettingsTypes(registry);
    Common::RegisterSaveTypes(registry);
    Core::DataAssets::RegisterRuntimeResourceTypes(registry);
    Scopes::RegisterScopeTypes(types);
    UI::Common::RegisterWidgetTypes(types);
    UI::RegisterWindowTypes(types);
    UI::Common::RegisterDocumentTypes(types);
    Services::RegisterLoaderTypes(types);
    UI::RegisterLoaderWindowTypes(types);
}

}  // namespace Quorvane
