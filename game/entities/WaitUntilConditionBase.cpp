/*
 * Holds helpers that the concrete conditions share: text for messages, following another
 * controller's completion, and listing a single target.
 */
#include "game/entities/WaitUntilConditionBase.h"

#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Entities::StateController::Conditions
{

std::string WaitUntilConditionBase::ScenePathOf(const States::IState& state)
{
    return Core::Extensions::SceneObjectExtensions::GetScenePath(state.GetSceneObject());
}

void WaitUntilConditionBase::WaitForCompletion(IStateController& controller)
{
    // Needs this run's bag to be in place already. Subscribing before the check below lets a
    // Dispose caused by the immediate signal end this subscription too.
    _compositeDisposable->Add(
        controller.Completed().Subscribe([this](const Engine::Unit&) { InvokeOnComplete(); }));
    if (controller.IsCompleted())
    {
        InvokeOnComplete();
    }
}

std::vector<Engine::SceneObject*> WaitUntilConditionBase::ReferencedOf(
    const Engine::Ref<Engine::SceneObject>& target)
{
    if (!target)
    {
        return {};
    }
    return {target.Get()};
}

}  // namespace Quorvane::Entities::StateController::Conditions
