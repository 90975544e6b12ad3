#pragma once

#include <string>

namespace Quorvane::Entities
{

// The state machine of an interactive level object, as the level's services look it up.
class IStateController
{
public:
    virtual ~IStateController() = default;

    // The controller's persistent key: the same in every run of the level, unique in its scene.
    virtual const std::string& GetGuid() const = 0;
};

}  // namespace Quorvane::Entities
