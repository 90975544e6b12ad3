# Tests of the engine's data module.
