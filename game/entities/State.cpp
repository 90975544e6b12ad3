/*
 * Turns a state's authored needs into requirement objects and gives the state its save key. Both
 * are worked out afresh on each call, so nothing here has to be kept in step when the fields
 * change.
 */
#include "game/entities/State.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::Entities::StateController::States
{

std::vector<std::shared_ptr<IStateRequirement>> State::GetRequirements() const
{
    auto workers = std::make_shared<StateWorkerRequirement>();
    workers->Count = WorkerCount;
    workers->WorkerType = WorkerType;
    auto time = std::make_shared<StateWorkTimeRequirement>();
    time->Time = WorkTime;
    auto resources = std::make_shared<StateResourceRequirement>();
    // A separate Resources object is built for each call, so the requirement does not point at the
    // state's own field.
    resources->Resources = std::make_shared<Services::Resources>(RequireResources);
    std::vector<std::shared_ptr<IStateRequirement>> requirements{std::move(workers), std::move(time),
                                                                 std::move(resources)};
    switch (PathRequire)
    {
        case EStatePathRequire::NotBlocked:
            requirements.push_back(std::make_shared<StatePathRequirement>());
            return requirements;
        case EStatePathRequire::Direct:
            requirements.push_back(std::make_shared<StateDirectPathRequirement>());
            return requirements;
        case EStatePathRequire::Any:
            return requirements;
    }
    // Reached only by a value outside the three cases, such as a stored 7, which gives
    // "PathRequire: 7".
    throw Engine::ArgumentOutOfRangeException("PathRequire: " +
                                              std::to_string(static_cast<std::int32_t>(PathRequire)));
}

// The key follows the object's place in the scene, sibling index included, so moving or reordering
// the object changes the key its saved text is found by.
std::string State::Key() const
{
    return Core::Extensions::SceneObjectExtensions::GetScenePathWithSiblingIndex(GetSceneObject());
}

}  // namespace Quorvane::Entities::StateController::States
