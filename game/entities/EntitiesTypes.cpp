#include "game/entities/EntitiesTypes.h"

#include "engine/content/References.h"
#include "game/entities/Claimable.h"
#include "game/entities/ComicsFrame.h"
#include "game/entities/MapObject.h"

namespace Quorvane::Entities
{

void RegisterEntitiesTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    RegisterComponent<Claimable>(types, "Entities.Claimable");
    RegisterComponent<ComicsFrame>(types, "Entities.ComicsFrame")
        .Field("AnimationName", &ComicsFrame::AnimationName)
        .Field("AudioClip", &ComicsFrame::AudioClip)
        .Field("Text", &ComicsFrame::Text)
        .Field("FadeIn", &ComicsFrame::FadeIn)
        .Field("FadeOut", &ComicsFrame::FadeOut);
    RegisterComponent<MapObject>(types, "Entities.MapObject");
}

}  // namespace Quorvane::Entities
