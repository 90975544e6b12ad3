# Tests of the engine's tasks module.
