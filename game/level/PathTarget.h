#pragma once

#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Services
{

// Where a walker is sent: exactly one of a world point, a scene object (walked to along the
// way-point graph to the point that holds it) or an explicit list of world points walked in
// order. Made implicitly from any of the three; a default target is the world origin.
class PathTarget
{
public:
    using Value =
        std::variant<Engine::Vector3, Engine::Ref<Engine::SceneObject>, std::vector<Engine::Vector3>>;

    PathTarget() = default;
    PathTarget(const Engine::Vector3& point) : _value(point) {}  // NOLINT: implicit
    PathTarget(Engine::SceneObject& object) : _value(Engine::Ref<Engine::SceneObject>(&object)) {}  // NOLINT
    PathTarget(std::vector<Engine::Vector3> points) : _value(std::move(points)) {}  // NOLINT: implicit

    // The alternative held; a scene object reads as none once destroyed.
    const Value& Get() const { return _value; }

private:
    Value _value;
};

}  // namespace Quorvane::Services
