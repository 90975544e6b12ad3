#pragma once

#include <vector>

#include "engine/di/EntryPoints.h"
#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::UI::Common
{

// Slides a layout's elements off towards the screen edges and back. Each element moves along one
// axis by its own distance; the positions the elements had when the layout was initialised are
// where Show brings them back to. A new slide stops the running one where it stands and starts
// from there. Initialised by its scope's container.
class LayoutAnimator : public Core::CoreComponent, public Engine::DI::IInitializable
{
public:
    static constexpr float SlideDuration = 0.4f;

    enum class EHideDirection
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
    };

    struct HideableElement
    {
        Engine::Ref<Engine::RectTransform> Element;
        EHideDirection HideDirection = EHideDirection::Up;
        float HideDistance = 50.0f;
    };

    enum EStatus
    {
        Shown = 0,
        Hiding = 1,
        Hidden = 2,
        Showing = 3,
    };

    int GetStatus() const { return _status; }

    // Records each element's anchored position.
    void Initialize() override;

    // Slides every element from where it is to its recorded position moved by its distance in its
    // direction (only that axis changes). Returns at once while hiding or hidden. Throws
    // ArgumentOutOfRangeException from the task for a direction outside the four.
    Engine::Task<void> Hide();
    // Slides every element back to its recorded position. Returns at once while showing or shown.
    Engine::Task<void> Show();

    // Authored. Elements that are gone are left out of a slide.
    std::vector<HideableElement> Elements;

private:
    // Stops the running slide and starts this one.
    Engine::Task<void> Slide(bool hide);
    Engine::Task<void> MoveElements(bool hide, Engine::CancellationToken token);

    int _status = Shown;
    std::vector<Engine::Vector2> _recordedPositions;
    Engine::CancellationTokenSource _slide;
};

}  // namespace Quorvane::UI::Common
