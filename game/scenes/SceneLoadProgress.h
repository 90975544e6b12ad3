#pragma once

namespace Quorvane::Services
{

// The progress of one scene load, shared by the load (which writes it) and its loader window
// (which reads it every frame).
class SceneLoadProgress
{
public:
    // Set when the scene load ended, whether it succeeded or failed.
    bool IsDone = false;
    // 0..1, as the asset system reports it.
    float Progress = 0.0f;
};

}  // namespace Quorvane::Services
