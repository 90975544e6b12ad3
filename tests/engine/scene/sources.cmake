# Tests of the engine's scene module.
