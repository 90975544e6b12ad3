#pragma once

namespace Engine
{
class SceneObject;
}

namespace Quorvane::Core
{

// Something that stands for one scene object: a component answers its own object, a level object
// or one of its states the object it drives. The object answered is live while the implementer is.
class ISceneObject
{
public:
    virtual ~ISceneObject() = default;
    virtual Engine::SceneObject& GetSceneObject() const = 0;
};

}  // namespace Quorvane::Core
