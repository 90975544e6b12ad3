# Tests of the engine's text module.
