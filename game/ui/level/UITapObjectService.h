#pragma once

#include <memory>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::UI::CoreGame
{

// Tap-to-collect bubbles: icons over the level that the player picks up with a tap. This first
// version makes free bubbles only, headless: each is a bare object at the scene root, named
// "tap-object", placed where it was asked for and showing its icon on a sprite renderer, with
// the click stream of any tapped world object (SceneObjectExtensions::OnClick of its view). It
// neither bounces nor wiggles, and removing a bubble destroys its view at once. One instance per
// level scope; main thread only.
class UITapObjectService final : public Core::CoreObject
{
public:
    static constexpr const char* BubbleName = "tap-object";
    // The seconds of frame time a flight takes.
    static constexpr float FlightDuration = 0.5f;

    // One bubble, from its creation to its removal.
    class TapObjectController
    {
    public:
        TapObjectController(Engine::SceneObject& view, std::shared_ptr<const Engine::Sprite> icon);
        TapObjectController(const TapObjectController&) = delete;
        TapObjectController& operator=(const TapObjectController&) = delete;
        // Releases what the bubble still holds, as its removal does.
        ~TapObjectController();

        // The bubble's object; reads none once the bubble is removed.
        Engine::Ref<Engine::SceneObject> GetView() const { return _view; }
        const std::shared_ptr<const Engine::Sprite>& GetIcon() const { return _icon; }

        // Flies the bubble to the world point: completes after 0.5 s of frame time with the view at
        // `point`. Removing the bubble first ends the flight as cancelled.
        Engine::Task<void> FlyTo(Engine::Vector3 point);

        // Keeps `disposable` until the bubble is removed; after that it is disposed at once.
        void RegisterDisposableOnDespawn(Engine::DisposablePtr disposable);

        // Ends the flight, releases what was registered and destroys the view; a second call does
        // nothing.
        void Despawn();

    private:
        static Engine::Task<void> Fly(Engine::Ref<Engine::SceneObject> view, Engine::Vector3 point,
                                      Engine::CancellationToken token);

        Engine::Ref<Engine::SceneObject> _view;
        std::shared_ptr<const Engine::Sprite> _icon;
        Engine::CancellationTokenSource _despawnCancellationTokenSource;
        Engine::CompositeDisposable _disposable;
    };

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // A free bubble at the world position `position` showing `sprite`; the caller removes it.
    std::shared_ptr<TapObjectController> Create(Engine::Vector3 position,
                                                std::shared_ptr<const Engine::Sprite> sprite);
    // Removes a bubble this service made; one already removed is left as it is.
    void Remove(TapObjectController& bubble);

    // The bubbles made and not yet removed, oldest first.
    const std::vector<std::shared_ptr<TapObjectController>>& GetBubbles() const { return _bubbles; }

private:
    std::vector<std::shared_ptr<TapObjectController>> _bubbles;
};

}  // namespace Quorvane::UI::CoreGame
