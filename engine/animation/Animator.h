#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/streams/Subject.h"

namespace Engine::Animation
{

// A snapshot of the state a layer is in.
struct AnimatorStateInfo
{
    std::string Name;
    std::string Tag;
    // Seconds of the state's clip.
    float Length = 0.0f;
    // Seconds since the state was entered divided by Length; above 1 once a clip played through.
    float NormalizedTime = 0.0f;
    bool Loop = false;

    bool IsName(std::string_view name) const { return Name == name; }
    bool IsTag(std::string_view tag) const { return Tag == tag; }
};

// Runs an AnimatorController's state graph on a scene object, headless: named parameters drive
// transitions between states, and clips report their timed events to handlers registered by
// function name (the table that stands in for calling methods by name).
//
// Time: each frame's update advances every layer by the scaled delta times the speed; Advance does
// the same by hand (0 applies pending transitions without moving time). Per layer and advance, the
// state's time moves first and the events it passes are collected, then at most one transition
// fires, entering its target at time 0 and resetting the triggers its conditions use. Handlers run
// after every layer moved, so they may set parameters or change the controller.
//
// Without a controller the animator has no parameters and no layers. Reading or writing a
// parameter that does not exist, or as the wrong type, logs a warning; a read then gives 0 or
// false.
class Animator final : public Component
{
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }
    // Validates the controller (see AnimatorController::Validate; the animator keeps its previous
    // controller when that throws), then resets every parameter to its default and every layer to
    // its default state. Null removes the controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // A trigger stays set until a transition that uses it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int GetLayerCount() const { return static_cast<int>(_layers.size()); }
    // The current state of layer `layerIndex`; an empty info (no name, no tag) for a layer that
    // does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

    // Playback speed: 1 is normal, 0 pauses time (transitions on parameters still fire). Negative
    // values and values that are not a number read as 0.
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed);

    // Advances by `deltaTime` seconds times the speed; see the class comment.
    void Advance(float deltaTime);

    // Calls `handler` for every event the clips fire under `functionName`, until the returned
    // handle is disposed. An event that nobody handles logs a warning.
    DisposablePtr AddEventHandler(std::string functionName, EventHandler handler);

    void Update() override;

private:
    struct ParameterValue
    {
        const AnimatorParameter* Definition;
        float Float;
        int Int;
        bool Bool;
    };

    struct LayerState
    {
        const AnimatorLayer* Layer;
        const AnimatorState* State;
        // Seconds since the state was entered.
        float Time;
    };

    ParameterValue* FindValue(std::string_view name, EAnimatorParameterType type, const char* verb);
    const ParameterValue* FindValue(std::string_view name, EAnimatorParameterType type,
                                    const char* verb) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    bool TransitionHolds(const AnimatorTransition& transition, const LayerState& layer) const;
    void FireTransition(const AnimatorTransition& transition, LayerState& layer);
    void EvaluateTransitions(LayerState& layer);
    void Dispatch(const std::vector<AnimationEvent>& events);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParameterValue> _parameters;
    std::vector<LayerState> _layers;
    std::map<std::string, Subject<AnimationEvent>, std::less<>> _handlers;
    float _speed = 1.0f;
};

}  // namespace Engine::Animation
