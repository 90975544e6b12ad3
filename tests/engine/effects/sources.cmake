# Tests of the engine's effects module.
