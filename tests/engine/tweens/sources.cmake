# Tests of the engine's tweens module.
