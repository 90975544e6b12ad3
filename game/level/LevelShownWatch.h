#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Services
{

// A level scene is built inactive and shown a frame or two later, so answers a level service
// computes at its initialisation describe a hidden level: no start object, objects that are not
// active yet. A watch made at initialisation over an object of the level scene tells, tick by
// tick, the one moment the level is first found shown, for the service to compute its answers
// again. A level already shown when the watch is made never reports.
class LevelShownWatch
{
public:
    LevelShownWatch() = default;
    explicit LevelShownWatch(Engine::SceneObject& levelObject)
        : _levelObject(&levelObject)
        , _isAwaiting(!levelObject.IsActiveInHierarchy())
    {
    }

    // True once: at the first call that finds the level shown after it was hidden when the watch
    // was made.
    bool IsNewlyShown()
    {
        const Engine::SceneObject* levelObject = _levelObject.Get();
        if (!_isAwaiting || levelObject == nullptr || !levelObject->IsActiveInHierarchy())
        {
            return false;
        }
        _isAwaiting = false;
        return true;
    }

private:
    Engine::Ref<Engine::SceneObject> _levelObject;
    bool _isAwaiting = false;
};

}  // namespace Quorvane::Services
