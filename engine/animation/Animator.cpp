/*
 * Runs one state machine per controller layer, all reading the same set of parameter values.
 * Advance moves each layer's time, collects the events its state passed, then lets at most one
 * transition fire; the collected events go to their handlers once every layer is done. Layers run
 * in order, so a trigger used up by one layer is no longer set for the layers after it. The
 * parameter and layer values point into the controller, which must stay alive and unchanged while
 * they are in use.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/animation/TimedEvents.h"
#include "engine/core/Log.h"

namespace Engine::Animation
{

namespace
{

const char* TypeName(EAnimatorParameterType type)
{
    switch (type)
    {
        case EAnimatorParameterType::Float:
            return "float";
        case EAnimatorParameterType::Int:
            return "int";
        case EAnimatorParameterType::Bool:
            return "bool";
        case EAnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

float ClipLength(const AnimatorState& state)
{
    // A state without a positive length counts as 1 second long, so the divisions by this result
    // never meet a zero.
    return state.Length > 0.0f ? state.Length : 1.0f;
}

const AnimatorState* FindState(const AnimatorLayer& layer, std::string_view name)
{
    auto found = std::find_if(layer.States.begin(), layer.States.end(),
                              [name](const AnimatorState& state) { return state.Name == name; });
    return found != layer.States.end() ? &*found : nullptr;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    if (controller != nullptr)
    {
        // Runs before any member changes, so if it throws, the animator keeps its old controller
        // and playback. A null controller skips it and leaves no parameters or layers.
        controller->Validate();
    }
    std::vector<ParameterValue> parameters;
    std::vector<LayerState> layers;
    if (controller != nullptr)
    {
        for (const AnimatorParameter& parameter : controller->Parameters)
        {
            // A trigger starts unset even if its definition has DefaultBool set, since just Bool
            // parameters take that default.
            parameters.push_back({&parameter, parameter.DefaultFloat, parameter.DefaultInt,
                                  parameter.Type == EAnimatorParameterType::Bool && parameter.DefaultBool});
        }
        for (const AnimatorLayer& layer : controller->Layers)
        {
            // An empty DefaultState selects the first state, so the layer needs at least one. A
            // name given must match a state, because the pointer is later used without a null
            // check.
            const AnimatorState* start =
                layer.DefaultState.empty() ? &layer.States.front() : FindState(layer, layer.DefaultState);
            layers.push_back({&layer, start, 0.0f});
        }
    }
    // The controller is replaced last, so the old one is not released while the old values still
    // point into it.
    _parameters = std::move(parameters);
    _layers = std::move(layers);
    _controller = std::move(controller);
}

Animator::ParameterValue* Animator::FindValue(std::string_view name, EAnimatorParameterType type,
                                              const char* verb)
{
    // The cast is sound because this overload is called on a non-const animator, whose values are
    // not const either.
    return const_cast<ParameterValue*>(std::as_const(*this).FindValue(name, type, verb));
}

const Animator::ParameterValue* Animator::FindValue(std::string_view name, EAnimatorParameterType type,
                                                    const char* verb) const
{
    auto found = std::find_if(_parameters.begin(), _parameters.end(),
                              [name](const ParameterValue& value) { return value.Definition->Name == name; });
    if (found == _parameters.end())
    {
        Log::Warning(std::string("Animator can not ") + verb +
                         " a parameter that does not exist: " + std::string(name),
                     this);
        return nullptr;
    }
    // Types must match exactly: reading an Int parameter as a float logs a warning and gives the
    // caller's fallback, not a converted value.
    if (found->Definition->Type != type)
    {
        Log::Warning(std::string("Animator can not ") + verb + " parameter " + std::string(name) + " as a " +
                         TypeName(type) + ", it is a " + TypeName(found->Definition->Type),
                     this);
        return nullptr;
    }
    return &*found;
}

float Animator::GetFloat(std::string_view name) const
{
    const ParameterValue* value = FindValue(name, EAnimatorParameterType::Float, "read");
    return value != nullptr ? value->Float : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (ParameterValue* parameter = FindValue(name, EAnimatorParameterType::Float, "write"))
    {
        parameter->Float = value;
    }
}

int Animator::GetInteger(std::string_view name) const
{
    const ParameterValue* value = FindValue(name, EAnimatorParameterType::Int, "read");
    return value != nullptr ? value->Int : 0;
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (ParameterValue* parameter = FindValue(name, EAnimatorParameterType::Int, "write"))
    {
        parameter->Int = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const ParameterValue* value = FindValue(name, EAnimatorParameterType::Bool, "read");
    return value != nullptr && value->Bool;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (ParameterValue* parameter = FindValue(name, EAnimatorParameterType::Bool, "write"))
    {
        parameter->Bool = value;
    }
}

void Animator::SetTrigger(std::string_view name)
{
    if (ParameterValue* parameter = FindValue(name, EAnimatorParameterType::Trigger, "set"))
    {
        // Triggers share the Bool field. A set trigger stays pending over any number of updates
        // until a transition that names it fires or ResetTrigger clears it; setting it twice
        // counts once.
        parameter->Bool = true;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (ParameterValue* parameter = FindValue(name, EAnimatorParameterType::Trigger, "reset"))
    {
        parameter->Bool = false;
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const
{
    if (layerIndex < 0 || layerIndex >= GetLayerCount())
    {
        return {};
    }
    const LayerState& layer = _layers[static_cast<std::size_t>(layerIndex)];
    const float length = ClipLength(*layer.State);
    // The fourth value is the time in clip lengths and is not wrapped: 5 seconds into a 2-second
    // state gives 2.5, two full loops and a half.
    return {layer.State->Name, layer.State->Tag, length, layer.Time / length, layer.State->Loop};
}

void Animator::SetSpeed(float speed)
{
    _speed = speed > 0.0f ? speed : 0.0f;
}

void Animator::Advance(float deltaTime)
{
    // A step of 0, from a speed of 0 or a delta that is not positive, still evaluates transitions,
    // so a paused animator reacts to its parameters.
    const float step = deltaTime > 0.0f ? deltaTime * _speed : 0.0f;
    std::vector<AnimationEvent> passed;
    for (LayerState& layer : _layers)
    {
        const float from = layer.Time;
        layer.Time += step;
        // Done before the transitions, so the events belong to the state that played during this
        // step, even if the layer leaves it right after.
        Detail::ForEachPassedEvent(
            layer.State->Events, ClipLength(*layer.State), layer.State->Loop, from, layer.Time,
            [&passed](const AnimationEvent& event, float) { passed.push_back(event); });
        EvaluateTransitions(layer);
    }
    // Handlers may replace the controller here: the layer loop is over, and the events are copies
    // that do not point into it.
    Dispatch(passed);
}

DisposablePtr Animator::AddEventHandler(std::string functionName, EventHandler handler)
{
    auto [entry, added] = _handlers.try_emplace(std::move(functionName));
    return entry->second.Subscribe(std::move(handler));
}

void Animator::Update()
{
    Advance(Runtime::Current().GetLoop().Time().DeltaTime);
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const
{
    auto found = std::find_if(_parameters.begin(), _parameters.end(),
                              [&condition](const ParameterValue& value)
                              { return value.Definition->Name == condition.Parameter; });
    // Validate guarantees the parameter exists and the mode fits its type.
    const ParameterValue& value = *found;
    const bool isInt = value.Definition->Type == EAnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(value.Int) : value.Float;
    switch (condition.Mode)
    {
        case EAnimatorConditionMode::If:
            return value.Bool;
        case EAnimatorConditionMode::IfNot:
            return !value.Bool;
        case EAnimatorConditionMode::Greater:
            return number > condition.Threshold;
        case EAnimatorConditionMode::Less:
            return number < condition.Threshold;
        case EAnimatorConditionMode::Equals:
            return number == condition.Threshold;
        case EAnimatorConditionMode::NotEqual:
            return number != condition.Threshold;
    }
    return false;
}

bool Animator::TransitionHolds(const AnimatorTransition& transition, const LayerState& layer) const
{
    // ExitTime is in clip lengths: 0.75 of a 2-second state is reached at 1.5 seconds. As the time
    // is not wrapped, the test keeps holding in later loops until the conditions hold too.
    if (transition.HasExitTime && layer.Time / ClipLength(*layer.State) < transition.ExitTime)
    {
        return false;
    }
    // With no conditions this is true, so such a transition fires on its exit time alone, or on
    // the first evaluation if it has none.
    return std::all_of(transition.Conditions.begin(), transition.Conditions.end(),
                       [this](const AnimatorCondition& condition) { return ConditionHolds(condition); });
}

void Animator::FireTransition(const AnimatorTransition& transition, LayerState& layer)
{
    // Uses up each trigger the transition names, so that one SetTrigger call does not fire a
    // further transition. Bool parameters keep their value.
    for (const AnimatorCondition& condition : transition.Conditions)
    {
        for (ParameterValue& value : _parameters)
        {
            if (value.Definition->Type == EAnimatorParameterType::Trigger &&
                value.Definition->Name == condition.Parameter)
            {
                value.Bool = false;
            }
        }
    }
    layer.State = FindState(*layer.Layer, transition.To);
    // Time beyond the moment of the switch is not carried over; the new state gets its first step
    // in the next Advance.
    layer.Time = 0.0f;
}

void Animator::EvaluateTransitions(LayerState& layer)
{
    const std::vector<AnimatorTransition>& transitions = layer.Layer->Transitions;
    for (const AnimatorTransition& transition : transitions)
    {
        // An empty From matches any state. The name check stops such a transition from restarting
        // its own target on every update while its conditions hold.
        if (transition.From.empty() && transition.To != layer.State->Name &&
            TransitionHolds(transition, layer))
        {
            FireTransition(transition, layer);
            return;
        }
    }
    // Tried after the any-state transitions, in list order, so earlier entries win. Here a
    // transition may lead back to its own state, which restarts it.
    for (const AnimatorTransition& transition : transitions)
    {
        if (transition.From == layer.State->Name && TransitionHolds(transition, layer))
        {
            FireTransition(transition, layer);
            return;
        }
    }
}

void Animator::Dispatch(const std::vector<AnimationEvent>& events)
{
    for (const AnimationEvent& event : events)
    {
        auto handlers = _handlers.find(event.FunctionName);
        // A name can stay in the map after its subscribers have gone, so finding it is not enough.
        // The lookup is made per event, so a handler added during this dispatch receives the later
        // events.
        if (handlers == _handlers.end() || !handlers->second.HasObservers())
        {
            Log::Warning("Animation event has no handler: " + event.FunctionName, this);
            continue;
        }
        handlers->second.OnNext(event);
    }
}

}  // namespace Engine::Animation
