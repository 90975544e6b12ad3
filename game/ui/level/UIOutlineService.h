#pragma once

#include <cstdint>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/OverlayAssetRefs.h"

namespace Quorvane::UI::CoreGame
{

// The outlines of the level's objects that the player could tap right now, rebuilt as a whole
// whenever something that decides them changes; any number of requests within one frame cost one
// rebuild, on the next tick. This first version draws no outline yet: it counts the rebuilds it
// makes, so that callers and tests can see when the outlines would change. One instance per level
// scope, ticked every frame; main thread only.
class UIOutlineService final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    // The level layout's record of the outlines' look.
    struct Settings
    {
        // One outline, a world sprite; new instances start inactive.
        OverlayTemplateRef OutlineTemplate;
        // The sprites of the Small, Normal and Large outlines.
        OverlaySpriteRef SmallSprite;
        OverlaySpriteRef MediumSprite;
        OverlaySpriteRef BigSprite;
        // The colour of an outline whose object the crew can reach, and of one it cannot.
        Engine::Color AvailableColor{0.0f, 1.0f, 0.0f, 1.0f};
        Engine::Color UnvailableColor{1.0f, 0.0f, 0.0f, 1.0f};
    };

    // Which outline sprite an object shows. Stored as a 32-bit integer.
    enum class EOutlineType : std::int32_t
    {
        Small = 0,
        Normal = 1,
        Large = 2,
    };

    // How the outline of an object sits while the object is in one state: part of every state's
    // authored settings.
    class OutlineSettings
    {
    public:
        // In the object's local space.
        Engine::Vector3 Position;
        // Uniform scale of the outline sprite.
        float Scale = 1.0f;
        EOutlineType OutlineType = EOutlineType::Normal;
    };

    // A singleton of the level scope, as itself and its entry points.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The outlines are rebuilt on the next tick; called when an interactive object becomes active.
    void ScheduleUpdate() { _shouldUpdateOutlines = true; }
    // Rebuilds the outlines at once; called when an object's current state changes whether it can
    // be tapped.
    void RebuildImmediately();

    // Rebuilds when an update was scheduled since the last tick.
    void Tick() override;

    // The rebuilds made so far, immediate and scheduled.
    int GetRebuildCount() const { return _rebuildCount; }
    bool IsUpdateScheduled() const { return _shouldUpdateOutlines; }

private:
    bool _shouldUpdateOutlines = false;
    int _rebuildCount = 0;
};

}  // namespace Quorvane::UI::CoreGame
