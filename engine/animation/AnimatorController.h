#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Animation
{

enum class EAnimatorParameterType
{
    Float,
    Int,
    Bool,
    // A bool that a transition using it resets when it fires.
    Trigger,
};

struct AnimatorParameter
{
    std::string Name;
    EAnimatorParameterType Type = EAnimatorParameterType::Float;
    // The starting value: Float uses DefaultFloat, Int DefaultInt, Bool DefaultBool; triggers start
    // reset.
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

enum class EAnimatorConditionMode
{
    If,        // bool or trigger set
    IfNot,     // bool not set
    Greater,   // float or int above Threshold
    Less,      // float or int below Threshold
    Equals,    // int equal to Threshold
    NotEqual,  // int not equal to Threshold
};

struct AnimatorCondition
{
    std::string Parameter;
    EAnimatorConditionMode Mode = EAnimatorConditionMode::If;
    float Threshold = 0.0f;
};

// A move from one state to another. It fires when all its conditions hold and, with an exit time,
// once the state's normalised time since it was entered reached ExitTime. A transition needs at
// least one of the two.
struct AnimatorTransition
{
    // The state it leaves; empty for "any state", which is checked before the current state's own
    // transitions and never re-enters the state it would leave.
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
};

// A call that a clip makes at `Time` seconds into it, to the handlers registered under
// FunctionName, with an optional text argument.
struct AnimationEvent
{
    float Time = 0.0f;
    std::string FunctionName;
    std::string StringParameter;
};

struct AnimatorState
{
    std::string Name;
    // The state's tag, as asked by "is the current state tagged ...".
    std::string Tag;
    // Seconds of the state's clip; 0 or less counts as one second.
    float Length = 1.0f;
    // A looping clip replays its events every cycle; a one-shot clip holds its end.
    bool Loop = true;
    std::vector<AnimationEvent> Events;
};

struct AnimatorLayer
{
    std::string Name;
    std::vector<AnimatorState> States;
    // The state the layer starts in; empty for the first state.
    std::string DefaultState;
    std::vector<AnimatorTransition> Transitions;
};

// The state graph an Animator runs: parameters, and layers of states with transitions. Plain data,
// shared read-only between the animators that use it. Animator::SetController checks it with
// Validate.
struct AnimatorController
{
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    const AnimatorParameter* FindParameter(std::string_view name) const;
    // Throws ArgumentException naming the first problem: duplicate parameter or state names, a
    // layer without states, an unknown default state, transition state or condition parameter, a
    // condition mode that does not fit its parameter's type, or a transition with neither a
    // condition nor an exit time.
    void Validate() const;
};

}  // namespace Engine::Animation
