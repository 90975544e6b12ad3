#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::Services
{

// Turns the animation events that a worker's clips call into one stream of event names. A clip
// calls its events by name on the animation-state controller of its own object; each listener
// answers the calls of the controllers on its own object, and the listener at the top of a
// worker figure gathers those of every controller below it, so the worker hears each call once.
//
// Wiring happens when the listener's object is first active (Awake), because the figure shows a
// view and advances it in the same call that activates it: the view's listener must answer that
// first advance. For every controller below its object (inactive ones included) on an object that
// has no listener yet, it adds one there and forwards that listener's stream. An object that
// already has a listener is skipped: whoever made that listener forwards it, so a nested
// controller is never heard twice.
//
// Not authored: the worker figure's animator adds the first listener to its own object, and the
// listeners add the rest. An event is emitted only while at least one renderer on the listener's
// object or below is enabled: an invisible worker does no work hits. The renderers are the ones
// there at Awake.
class WorkerAnimatorEventListener final : public Core::CoreComponent
{
public:
    // The event that every name of HitEventNames stands for.
    static constexpr std::string_view HitEventName = "hit";
    // The event names the worker's work clips call without an argument; each is heard as a hit.
    static constexpr std::array<std::string_view, 29> HitEventNames{
        "hit",        "hit_0",       "hit_1",          "hit_2",     "hit_3",   "hit_4",    "hit_5",   "hit_6",
        "gath",       "gather",      "throw_lifebuoy", "interact",  "interak", "interakt", "verevka", "topor",
        "molotok",    "molot",       "lopata",         "kirka",     "hammer",  "axe",      "dubina",  "key",
        "hit_hammer", "hit_pickaxe", "hit_shovel",     "hit_topor", "hit_axe"};
    // The event a clip calls with a text argument; the argument is heard unchanged.
    static constexpr std::string_view TextEventName = "OnAnimatorEvent";

    // The names heard, in the order the clips called them.
    const Engine::IObservable<std::string>& AnimationEvent() const { return _animationEvent; }

    // Emits `name` unless every collected renderer is disabled (or gone).
    void FireAnimationEvent(const std::string& name);
    // A clip's event with a text argument.
    void OnAnimatorEvent(const std::string& name) { FireAnimationEvent(name); }

    void Awake() override;

private:
    void ListenToOwnControllers();
    void ForwardControllersBelow();

    std::vector<Engine::Ref<Engine::Renderer>> _renderer;
    Engine::Subject<std::string> _animationEvent;
};

}  // namespace Quorvane::Services
