/*
 * Checks an animator's state graph before use and finds parameters by name. Validate makes sure
 * parameter names are unique, then hands each layer to ValidateLayer, which checks the states
 * before passing each transition to ValidateTransition. The first problem throws and ends the
 * walk. Nothing is changed along the way, so a plain return means the whole graph passed.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <set>

#include "engine/core/Exceptions.h"

namespace Engine::Animation
{

namespace
{

// Triggers pass IfNot as well as If. Floats are refused for Equals and NotEqual, so a float can
// only be tested with Greater or Less.
bool ModeFits(EAnimatorConditionMode mode, EAnimatorParameterType type)
{
    switch (mode)
    {
        case EAnimatorConditionMode::If:
        case EAnimatorConditionMode::IfNot:
            return type == EAnimatorParameterType::Bool || type == EAnimatorParameterType::Trigger;
        case EAnimatorConditionMode::Greater:
        case EAnimatorConditionMode::Less:
            return type == EAnimatorParameterType::Float || type == EAnimatorParameterType::Int;
        case EAnimatorConditionMode::Equals:
        case EAnimatorConditionMode::NotEqual:
            return type == EAnimatorParameterType::Int;
    }
    // Reached only by a mode value outside the enumerators, which then fits no type.
    return false;
}

bool HasState(const AnimatorLayer& layer, const std::string& name)
{
    return std::any_of(layer.States.begin(), layer.States.end(),
                       [&name](const AnimatorState& state) { return state.Name == name; });
}

void ValidateTransition(const AnimatorController& controller, const AnimatorLayer& layer,
                        const AnimatorTransition& transition)
{
    // An empty From skips the lookup, but To is looked up every time. Both are searched in this
    // layer alone, so a transition cannot lead into another layer.
    if (!transition.From.empty() && !HasState(layer, transition.From))
    {
        throw ArgumentException("Animator transition leaves an unknown state: " + transition.From);
    }
    if (!HasState(layer, transition.To))
    {
        throw ArgumentException("Animator transition enters an unknown state: " + transition.To);
    }
    if (transition.Conditions.empty() && !transition.HasExitTime)
    {
        throw ArgumentException("Animator transition needs a condition or an exit time: " + transition.From +
                                " -> " + transition.To);
    }
    for (const AnimatorCondition& condition : transition.Conditions)
    {
        const AnimatorParameter* parameter = controller.FindParameter(condition.Parameter);
        if (parameter == nullptr)
        {
            throw ArgumentException("Animator condition uses an unknown parameter: " + condition.Parameter);
        }
        // Equals on a Float parameter throws here, while the same condition on an Int passes. The
        // null check above has to come first, since this reads the parameter's type.
        if (!ModeFits(condition.Mode, parameter->Type))
        {
            throw ArgumentException("Animator condition does not fit its parameter's type: " +
                                    condition.Parameter);
        }
    }
}

void ValidateLayer(const AnimatorController& controller, const AnimatorLayer& layer)
{
    if (layer.States.empty())
    {
        throw ArgumentException("Animator layer has no states: " + layer.Name);
    }
    // The set is local to one layer, so two layers may each have a state of the same name.
    std::set<std::string> names;
    for (const AnimatorState& state : layer.States)
    {
        if (!names.insert(state.Name).second)
        {
            throw ArgumentException("Animator state name is used twice: " + state.Name);
        }
    }
    // An empty default needs no lookup: it stands for the first state, which exists because a
    // layer without states was refused above.
    if (!layer.DefaultState.empty() && !HasState(layer, layer.DefaultState))
    {
        throw ArgumentException("Animator layer's default state is unknown: " + layer.DefaultState);
    }
    for (const AnimatorTransition& transition : layer.Transitions)
    {
        ValidateTransition(controller, layer, transition);
    }
}

}  // namespace

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const
{
    auto found = std::find_if(Parameters.begin(), Parameters.end(),
                              [name](const AnimatorParameter& parameter) { return parameter.Name == name; });
    // The pointer refers into Parameters, so it stays valid only until that vector is changed.
    return found != Parameters.end() ? &*found : nullptr;
}

void AnimatorController::Validate() const
{
    std::set<std::string> names;
    for (const AnimatorParameter& parameter : Parameters)
    {
        if (!names.insert(parameter.Name).second)
        {
            throw ArgumentException("Animator parameter name is used twice: " + parameter.Name);
        }
    }
    // Layers come after the uniqueness check, so the parameter a condition finds by name is the
    // only one with that name.
    for (const AnimatorLayer& layer : Layers)
    {
        ValidateLayer(*this, layer);
    }
}

}  // namespace Engine::Animation
