# Tests of the engine's animation module.
