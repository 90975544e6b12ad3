# Tests of the engine's streams module.
