# Tests of the engine's di module.
