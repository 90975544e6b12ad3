#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/scene/Component.h"

namespace Engine::Animation
{

// The common part of the skeleton components: authored settings, the skeleton and its animation
// state built from skeleton data, and per-frame playback.
//
// The skeleton and the animation state do not exist until the component is initialised, which
// happens by itself in Awake when data is set, or through Initialize; until then GetSkeleton and
// GetAnimationState return null. Each frame's update advances the state by the frame's delta
// (scaled, or unscaled with UnscaledTime) times the component's time scale.
class SkeletonComponent : public Component
{
public:
    // The data the next initialisation builds from; setting it changes nothing already built.
    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return _data; }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { _data = std::move(data); }

    // The animation track 0 starts with when the component initialises, with the Loop flag; empty
    // for none.
    const std::string& GetAnimationName() const { return _animationName; }
    void SetAnimationName(std::string name) { _animationName = std::move(name); }
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // The skin the skeleton starts with; empty for the default skin alone.
    const std::string& GetInitialSkinName() const { return _initialSkinName; }
    void SetInitialSkinName(std::string name) { _initialSkinName = std::move(name); }

    // Multiplies every advance; 0 holds the animation. Negative values and values that are not a
    // number read as 0.
    float GetTimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    bool GetUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Built: the skeleton and the animation state exist.
    bool IsValid() const { return _skeleton != nullptr; }
    // Builds the skeleton (initial skin, setup pose) and a fresh animation state, then starts the
    // starting animation on track 0. Does nothing when already built unless `overwrite`, which
    // replaces both (handles to the old ones then dangle; not to be called from the old state's
    // own handlers). Without data nothing is built (with `overwrite` the old build is dropped). An
    // unknown initial skin or starting animation in the settings is logged as an error and left
    // out.
    void Initialize(bool overwrite = false);

    // Null until built; valid until the next Initialize(true) or the component's release.
    Skeleton* GetSkeleton() const { return _skeleton.get(); }
    AnimationState* GetAnimationState() const { return _state.get(); }

    // Advances the animation state by `deltaTime` times the time scale (0 applies what is due
    // without moving time). Does nothing until built, or while frozen.
    void Advance(float deltaTime);

    void Awake() override;
    void Update() override;

protected:
    SkeletonComponent() = default;

    // A frozen component does not advance at all.
    bool _frozen = false;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    std::string _animationName;
    std::string _initialSkinName;
    float _timeScale = 1.0f;
    bool _loop = false;
    bool _unscaledTime = false;
};

// A skeleton in the world.
class SkeletonAnimation final : public SkeletonComponent
{
};

// A skeleton drawn on a canvas. Runs the same runtime, and can be frozen as a whole.
class SkeletonGraphic final : public SkeletonComponent
{
public:
    bool GetFreeze() const { return _frozen; }
    void SetFreeze(bool freeze) { _frozen = freeze; }
};

}  // namespace Engine::Animation
