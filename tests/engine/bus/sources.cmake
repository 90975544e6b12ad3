# Tests of the engine's bus module.
