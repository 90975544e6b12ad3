# Sources of the engine's audio module.
