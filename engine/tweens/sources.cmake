# Sources of the engine's tweens module: easing curves, tweens and sequences, the per-runtime
# manager, and the shortcuts for transforms and presentation components.
list(APPEND ENGINE_SOURCES
  tweens/ComponentTweens.cpp
  tweens/Ease.cpp
  tweens/PathCurve.cpp
  tweens/PunchShakeTweens.cpp
  tweens/Sequence.cpp
  tweens/TransformTweens.cpp
  tweens/Tween.cpp
  tweens/TweenCore.cpp
  tweens/TweenManager.cpp
  tweens/Tweens.cpp
)
