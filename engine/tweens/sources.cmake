# Sources of the engine's tweens module.
