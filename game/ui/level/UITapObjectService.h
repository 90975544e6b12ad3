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
#include "game/ui/level/OverlayAssetRefs.h"

namespace Quorvane::Entities::StateController::States
{
class IState;
}

namespace Quorvane::UI::CoreGame
{

// Tap-to-collect bubbles: icons over the level that the player picks up with a tap. This first
// version is headless: each bubble is a bare object at the scene root, named "tap-object", placed
// where it was asked for, with a sprite renderer for its icon and a circle collider, so a press
// found through the level camera reaches its click stream (SceneObjectExtensions::OnClick of its
// view) like a tap on any world object. A state's bubble shows no icon yet. Bubbles neither bounce
// nor wiggle, and removing one destroys its view at once. One instance per level scope; main
// thread only.
class UITapObjectService final : public Core::CoreObject
{
public:
    // Makes the bubbles' views.
    class TapObjectFactory final
    {
    public:
        // The level layout's record of the bubbles' look.
        struct Settings
        {
            // The bubble's view.
            OverlayTemplateRef Template;
        };
    };

    static constexpr const char* BubbleName = "tap-object";
    // The seconds of frame time a flight takes.
    static constexpr float FlightDuration = 0.5f;
    // The radius of the bubble's collider, in world units.
    static constexpr float ColliderRadius = 0.4f;
    // Along the depth axis from its object: a state's bubble stands in front of what it is over.
    static constexpr float StateBubbleDepth = -10.0f;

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

    // The bubble of `state`, at the state's object position plus its task marker's offset, in
    // front of it; removed when the state exits. Throws ArgumentException for a state without
    // rewards and for a state that still has a bubble.
    std::shared_ptr<TapObjectController> CreateWithState(Entities::StateController::States::IState& state);
    // Removes the bubble of `state`; nothing when it has none.
    void RemoveWithState(const Entities::StateController::States::IState& state);

    // Ends the states' exit subscriptions and removes their bubbles.
    void Dispose() override;

    // The bubbles made and not yet removed, oldest first.
    const std::vector<std::shared_ptr<TapObjectController>>& GetBubbles() const { return _bubbles; }

private:
    // A state's bubble, and the subscription that removes it when the state exits.
    struct StateBubble
    {
        Engine::Ref<Entities::StateController::States::IState> State;
        std::shared_ptr<TapObjectController> Bubble;
        Engine::DisposablePtr ExitSubscription;
    };

    std::shared_ptr<TapObjectController> Spawn(Engine::Vector3 position,
                                               std::shared_ptr<const Engine::Sprite> sprite);

    std::vector<std::shared_ptr<TapObjectController>> _bubbles;
    std::vector<StateBubble> _index;
};

}  // namespace Quorvane::UI::CoreGame
