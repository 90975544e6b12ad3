# Tests of the engine's platform module.
