/*
 * Settles a skin name, then the target object, then puts the skin on the skeletons below it whose
 * data has that name. With CopyMySkin on, the name comes from the state's object, or from its
 * controller's object when the first has no skeleton; SkinName stays in use only when neither has
 * one.
 */
#include "game/entities/StateActionSetSkeletonSkinRecursively.h"

#include <optional>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Entities::StateController::Actions
{

namespace
{

// The name of the skin the skeleton found first under `object` wears: empty when it wears only
// the default skin or is not built; none when there is no skeleton.
std::optional<std::string> WornSkin(const Engine::SceneObject& object)
{
    const auto* skeleton = object.GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true);
    if (skeleton == nullptr)
    {
        return std::nullopt;
    }
    const Engine::Animation::Skeleton* built = skeleton->GetSkeleton();
    return built != nullptr && built->GetSkin() != nullptr ? built->GetSkin()->GetName() : std::string();
}

}  // namespace

void StateActionSetSkeletonSkinRecursively::Execute(States::IState& state)
{
    std::string skinName = SkinName;
    if (CopyMySkin)
    {
        std::optional<std::string> worn = WornSkin(state.GetSceneObject());
        // Only a missing skeleton leads on to the controller. One in the default skin gives an
        // empty name, which replaces SkinName and ends the run without a change.
        if (!worn)
        {
            if (IStateController* controller = state.GetStateController())
            {
                worn = WornSkin(controller->GetSceneObject());
            }
        }
        if (worn)
        {
            skinName = *worn;
        }
    }
    if (Target == nullptr)
    {
        throw Engine::ArgumentNullException("Target");
    }
    Engine::SceneObject* target = Target->GetTarget(*GetResolver(), state);
    if (target == nullptr)
    {
        throw Engine::ArgumentNullException("The skin's target object");
    }
    // This comes after the target checks, so a missing target throws even when there is no skin to
    // set.
    if (skinName.empty())
    {
        return;
    }
    for (auto* skeleton : target->GetComponentsInChildren<Engine::Animation::SkeletonAnimation>(true))
    {
        if (!skeleton->IsValid())
        {
            skeleton->Initialize();
        }
        Engine::Animation::Skeleton* built = skeleton->GetSkeleton();
        // Skeletons under one target can have different data, so the skin is looked up for each.
        if (built != nullptr && built->GetData().FindSkin(skinName) != nullptr)
        {
            built->SetSkin(skinName);
        }
    }
}

}  // namespace Quorvane::Entities::StateController::Actions
