# Tests of the engine's content module.
