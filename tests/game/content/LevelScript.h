#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{

// One step of a scripted play of a level, followed by `Wait` frames before the next step.
struct LevelScriptStep
{
    enum class EKind
    {
        // A press at the object named by its scene path ("tree", "FogOfWar/bridge-light"): at the
        // middle of the collider of its current state, or of its own collider when it has no states.
        Press,
        // A press on the ground at a world point.
        Ground,
        // An action of an open level window: "extra-time.buy", "extra-time.close", "pause.resume".
        Window,
    };

    EKind Kind = EKind::Press;
    std::string Target;
    Engine::Vector2 Point{};
    int Wait = 0;
};

// A scripted play of a level, read from tests/game/content/scripts/<name>.json:
//
//   {"steps": [{"press": "rubble", "wait": 1}, {"ground": [2, -1], "wait": 30},
//              {"window": "pause.resume", "wait": 0}]}
struct LevelScript
{
    std::string Name;
    std::vector<LevelScriptStep> Steps;

    // Throws std::runtime_error naming the script when its file is missing or malformed.
    static LevelScript Load(const std::string& name);
};

// Plays scripts in a running level of the game bed through the pointer device and the level's
// windows only, so every press takes the player's road: pointer, ray cast, tap processing.
class LevelScriptPlayer
{
public:
    LevelScriptPlayer(GameBed& bed, Scopes::GameplayScope& level);

    // Plays every step from the first; `delay` frames more are waited before each press.
    void Play(const LevelScript& script, int delay = 0);
    // Plays one step and its wait. Throws std::runtime_error when its object or window is missing.
    void Play(const LevelScriptStep& step);

    // A press at the screen point of `world` as the level camera shows it, released in the next
    // frame; the level's single-screen camera has drag off, so it is a tap at once, processed in
    // the frame after the press. When it returns, that frame has run.
    void PressAt(const Engine::Vector3& world);
    // A press at the screen point `screen`, in pixels from the bottom left, released in the next
    // frame, as PressAt does.
    void PressAtScreen(Engine::Vector2 screen);
    // A press at the object at `path`, as a Press step does.
    void Press(std::string_view path);

    // The live object at `path` in the level's scene, inactive ones included; throws
    // std::runtime_error when there is none.
    Engine::SceneObject& Find(std::string_view path) const;
    // Where a press at the object at `path` lands in the world.
    Engine::Vector3 PressPoint(std::string_view path) const;

    // Frames stepped by this player so far.
    int Frames() const { return _frames; }

private:
    void Step(int frames);
    void RunWindowAction(const std::string& action);

    GameBed& _bed;
    Scopes::GameplayScope& _level;
    int _frames = 0;
};

}  // namespace Quorvane::Testing
