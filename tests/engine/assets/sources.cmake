# Tests of the engine's assets module.
