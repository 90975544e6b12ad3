# Tests of the engine's physics module.
