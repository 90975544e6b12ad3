#include "game/level/LevelTypes.h"

#include "engine/content/ComponentTypes.h"
#include "game/level/Goal.h"

namespace Quorvane::Services
{

void RegisterLevelTypes(Engine::Content::ComponentTypes& types)
{
    Engine::Content::RegisterComponent<Goal>(types, "Quorvane.Services.Goal")
        .Field("Id", &Goal::Id)
        .Field("Icon", &Goal::Icon);
}

}  // namespace Quorvane::Services
